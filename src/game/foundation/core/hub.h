#pragma once

#include <any>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "game/foundation/core/hub_event.h"
#include "game/foundation/core/singleton.h"

namespace sh {

/// The scene's publish/subscribe bus. Listeners are called at once, in the order in which they subscribed:
///
///     Hub::on<HubEvent::MoneyChange>(this, &Wallet::OnMoney);
///     Hub::emit<HubEvent::MoneyChange>(total);
///
/// A listener is a method or a callable; it takes the event's `HubPayload` or nothing, and goes with its owner.
/// Without a live hub every operation does nothing.
class Hub : public SingletonMonoBehavior<Hub> {
public:
    template <HubEvent Event, class Owner, class Callback>
    static void on(Owner* owner, Callback callback) {
        if (Instance) Instance->ChannelOf<Event>().Add(owner, std::move(callback));
    }

    /// Removes the first subscription that `owner` made with this method.
    template <HubEvent Event, class Method>
    static void off(const Tracked* owner, Method method) {
        if (Instance) Instance->ChannelOf<Event>().Remove(owner, method);
    }

    template <HubEvent Event, class... Payload>
    static void emit(Payload&&... payload) {
        if (Instance) Instance->ChannelOf<Event>().Emit(std::forward<Payload>(payload)...);
    }

    // The same for events with free-form names, whose payloads no table describes.

    template <class Owner, class Callback>
    static void on(const std::string& name, Owner* owner, Callback callback) {
        if (Instance) Instance->namedChannels[name].Add(owner, std::move(callback));
    }

    template <class Method>
    static void off(const std::string& name, const Tracked* owner, Method method) {
        if (Instance) Instance->namedChannels[name].Remove(owner, method);
    }

    static void emit(const std::string& name, const std::any& payload = {});

private:
    static constexpr std::size_t kEventCount = static_cast<std::size_t>(HubEvent::MoneySettled) + 1;

    template <HubEvent Event>
    auto& ChannelOf() {
        using Channel = typename HubPayload<Event>::Channel;
        std::shared_ptr<void>& channel = std::get<static_cast<std::size_t>(Event)>(channels);
        if (!channel) channel = std::make_shared<Channel>();
        return *static_cast<Channel*>(channel.get());
    }

    std::array<std::shared_ptr<void>, kEventCount> channels;  ///< Each is its event's own kind of signal.
    std::map<std::string, Signal<const std::any&>> namedChannels;
};

}  // namespace sh
