/*
 * Resolves authored amounts to whole money. A relative value takes precedence and is multiplied by
 * a modifier, then rounded down to a readable step. Prices keep their resolved amount until Init
 * runs again, while an income-based reward is worked out anew whenever it is read as money.
 */
#include "game/foundation/stats/price.h"

#include "engine/content/fields.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/session/game_handler.h"

namespace sh {

std::int64_t Amount::GetDivider(double amount) {
    struct Step {
        double above;
        std::int64_t size;
    };
    constexpr std::array<Step, 5> kSteps{{{1e9, 100'000'000}, {1e6, 100'000}, {1000, 100}, {300, 50}, {100, 10}}};
    // Steps run from the largest down and the first match wins. The bounds are exclusive: 1000
    // still gets a step of 50, and 100 a step of 1.
    for (const Step& step : kSteps) {
        if (amount > step.above) return step.size;
    }
    return 1;
}

std::int64_t Amount::RoundValue(double amount) {
    const std::int64_t step = GetDivider(amount);
    // Integer division drops the remainder: 1234 has a step of 100 and becomes 1200.
    return ToMoney(amount) / step * step;
}

std::string Amount::ToString() const {
    return MoneyToString(resolvedValue);
}

Price Price::Parse(std::string_view text) {
    return Price(static_cast<float>(MoneyStringToLong(text)));
}

void Price::Describe(Fields& fields) {
    fields.Optional("relativeValue", relativeValue).Optional("value", value).Optional("resolvedValue", resolvedValue);
}

Price Price::Init() {
    return Init(GameHandler::GetPriceModifier());
}

Price Price::Init(double modifier) {
    // A fixed value is neither multiplied nor rounded.
    resolvedValue = relativeValue != 0 ? RoundValue(relativeValue * modifier) : value;
    return *this;
}

Reward Reward::Parse(std::string_view text) {
    return Reward(static_cast<float>(MoneyStringToLong(text)));
}

void Reward::Describe(Fields& fields) {
    fields.Optional("relativeValue", relativeValue).Optional("incomeValue", incomeValue);
    fields.Optional("value", value).Optional("resolvedValue", resolvedValue);
}

Reward Reward::Init() {
    resolvedValue = relativeValue != 0 ? RoundValue(relativeValue * GameHandler::GetRewardModifier()) : value;
    // Has to follow the line above, which gives an income-based reward only its fixed value.
    RefreshValue();
    return *this;
}

Reward Reward::Init(double modifier) {
    if (relativeValue != 0) {
        resolvedValue = RoundValue(relativeValue * modifier);
    } else if (incomeValue != 0) {
        // Uses the modifier in place of the income, but lasts only until the next RefreshValue.
        resolvedValue = RoundValue(incomeValue * modifier);
    } else {
        resolvedValue = ToMoney(static_cast<double>(value) * modifier);
    }
    return *this;
}

void Reward::RefreshValue() {
    // If ten seconds earn 45, an incomeValue of 3 gives 135, rounded down to 130.
    if (IsIncomeBased()) resolvedValue = RoundValue(GameHandler::GetIncomeMultiplier() * incomeValue);
}

Reward::operator std::int64_t() {
    RefreshValue();
    return resolvedValue;
}

}  // namespace sh
