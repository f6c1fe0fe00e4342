#pragma once

#include "game/items/zones/enter_zone.h"

namespace sh {

/// A pad that works only while a rewarded advert is ready or the player holds a ticket, with icons that say which.
class RVEnterZone : public EnterZone {
public:
    Ref<Object> spinnerIcon;
    Ref<Object> rvIcon;
    Ref<Object> ticketIcon;
    Ref<Model> modelRenderer;  ///< Shows the fill.

    void Describe(Fields& fields) override;

    bool IsAccepting() const override { return EnterZone::IsAccepting() && (AdsReady() || HasTickets()); }
    void Enter() override;

    static bool AdsReady();
    static bool HasTickets();
    void RefreshIcons();

private:
    void OnCreate() override;
    void OnStart() override;
};

/// A model that pops up while the player stands in its trigger.
class RVTile : public Component {
public:
    Ref<Object> model;

    void Describe(Fields& fields) override;
    void OnTriggerEnter(Collider& other) override { ScaleFor(other, modelOriginalScale); }
    void OnTriggerExit(Collider& other) override { ScaleFor(other, Vec3(0)); }

private:
    void OnCreate() override;
    void ScaleFor(const Collider& visitor, Vec3 scale);

    Vec3 modelOriginalScale;
};

}  // namespace sh
