#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/agents/speech/speech_moments.h"
#include "game/foundation/core/serializable_collections.h"
#include "game/foundation/core/singleton.h"

namespace sh {

class SpeechBubbleTrigger;

/// Decides when a customer or worker may speak, and with which line.
class SpeechBubbleManager : public SingletonMonoBehavior<SpeechBubbleManager> {
public:
    /// The lines for each moment.
    template <class Moment>
    using SpeechData = std::map<Moment, std::vector<std::string>>;
    using CustomerSpeechData = SpeechData<CustomerSpeechMomentType>;
    using StaffSpeechData = SpeechData<StaffSpeechMomentType>;

    float speechInitialDelay = 10;    ///< Seconds of quiet after the scene opens.
    float speechCooldown = 5;         ///< Between bubbles.
    float speechDelayAfterFocus = 3;  ///< After a menu or a camera shot.
    int maxVisibleBubbles = 1;

    CustomerSpeechData commonCustomerSpeechData;
    CustomerSpeechData customCustomerSpeechData;  ///< This restaurant's own: heard first, then mixed with the rest.
    StaffSpeechData commonStaffSpeechData;
    StaffSpeechData customStaffSpeechData;  ///< This restaurant's own, in place of the common ones.

    void Describe(Fields& fields) override;

    /// Registered triggers get a turn to speak, one each frame.
    void RegisterHandler(Ref<SpeechBubbleTrigger> trigger) { handlers.push_back(trigger); }
    void UnregisterHandler(Ref<SpeechBubbleTrigger> trigger) { std::erase(handlers, trigger); }

    bool CanShow() const;
    /// Takes one of the places for visible bubbles.
    void Show() { ++visibleBubbles; }
    /// Gives it back, which starts the cooldown.
    void Hide();

    /// The next line for a moment; empty when there is none.
    std::string GetText(CustomerSpeechMomentType moment);
    std::string GetText(StaffSpeechMomentType moment);

    const CustomerSpeechData& GetCustomerSpeechData() const { return customerSpeechData; }
    const StaffSpeechData& GetStaffSpeechData() const { return staffSpeechData; }

private:
    /// For each moment, the index of its next line.
    struct SavedData {
        SerializableDictionary<CustomerSpeechMomentType, int> customerTextIndexes;
        SerializableDictionary<StaffSpeechMomentType, int> staffTextIndexes;

        void Describe(Fields& fields);
        bool IsSound() const;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void MergeLines();

    CustomerSpeechData customerSpeechData;
    StaffSpeechData staffSpeechData;
    SavedData savedData;

    std::vector<Ref<SpeechBubbleTrigger>> handlers;
    std::size_t handleIndex = 0;
    int visibleBubbles = 0;
    double levelLoadTime = 0;
    double lastShownTime = 0;
    double lastFocusExit = 0;
};

}  // namespace sh
