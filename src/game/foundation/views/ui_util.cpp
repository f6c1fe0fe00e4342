/*
 * Offers two shared animations: an endless swell of an element, and a routine that counts a reward
 * label up and then hands control back through a callback.
 */
#include "game/foundation/views/ui_util.h"

#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/views/ui.h"

namespace sh::UiUtil {

Tween BreathElement(Ref<Element> element, float duration, float targetScale) {
    // Each leg takes half of `duration` and the yoyo plays it backwards, so a `duration` of 2
    // grows for one second and shrinks for one.
    return TweenScale(element, 1, targetScale, duration / 2).WithEase(Ease::InOutSine).Loop(kForever, LoopType::Yoyo);
}

Routine IncreaseRewardLabel(float multiplier, Ref<Label> rewardLabel, std::function<void()> callback) {
    constexpr float kPauseBefore = 0.7f;
    constexpr float kCountingTime = 0.7f;
    constexpr float kPauseAfter = 0.5f;

    co_await Seconds(kPauseBefore);
    const std::int64_t from = MoneyStringToLong(rewardLabel->Text());
    // The label's last value is what gets paid, so the product is formed wide enough to hold every digit.
    const auto to = static_cast<std::int64_t>(
        std::clamp<long double>(static_cast<long double>(from) * multiplier, -kLargestAmount, kLargestAmount));
    TweenValue(rewardLabel, from, to, kCountingTime,
               [rewardLabel](std::int64_t amount) { rewardLabel->SetText(MoneyToString(amount)); });
    // The tween runs alongside this routine, so the wait has to cover its 0.7 seconds as well as
    // the pause, 1.2 seconds in all.
    co_await Seconds(kCountingTime + kPauseAfter);
    callback();
}

}  // namespace sh::UiUtil
