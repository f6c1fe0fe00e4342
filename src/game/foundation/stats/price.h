#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace sh {

class Fields;

/// What prices and rewards have in common: an authored amount that resolves to money.
/// In content a bare number is a `relativeValue`; write `{value: 150}` for a fixed amount.
struct Amount {
    float relativeValue = 0;         ///< Multiplied by the restaurant's modifier; 0 for an amount that is not relative.
    std::int64_t value = 0;          ///< The fixed amount otherwise.
    std::int64_t resolvedValue = 0;  ///< The money it stands for, once `Init` has run.

    /// Rounds down to a step that suits the size, so that it reads well.
    static std::int64_t RoundValue(double amount);
    static std::int64_t GetDivider(double amount);

    /// The short money text.
    std::string ToString() const;

    friend bool operator==(const Amount& a, const Amount& b) { return a.resolvedValue == b.resolvedValue; }
    friend auto operator<=>(const Amount& a, const Amount& b) { return a.resolvedValue <=> b.resolvedValue; }
    friend bool operator==(const Amount& a, std::signed_integral auto b) { return a.resolvedValue == b; }
    friend auto operator<=>(const Amount& a, std::signed_integral auto b) { return a.resolvedValue <=> b; }

    // Dividing by an amount of 0 gives 0, with everything left over.
    friend std::int64_t operator/(std::signed_integral auto money, const Amount& by) {
        return by.resolvedValue == 0 ? 0 : money / by.resolvedValue;
    }
    friend std::int64_t operator%(std::signed_integral auto money, const Amount& by) {
        return by.resolvedValue == 0 ? money : money % by.resolvedValue;
    }
};

/// What something costs.
struct Price : Amount {
    Price() = default;
    explicit Price(float relativeValue) : Amount{.relativeValue = relativeValue} {}

    /// A relative price from a short money text.
    static Price Parse(std::string_view text);

    void Describe(Fields& fields);

    /// Resolves it with the current restaurant's price modifier.
    Price Init();
    Price Init(double modifier);

    operator std::int64_t() const { return resolvedValue; }
};

/// What something pays.
struct Reward : Amount {
    int incomeValue = 0;  ///< In units of ten seconds of idle income; counts when there is no `relativeValue`.

    Reward() = default;
    explicit Reward(float relativeValue) : Amount{.relativeValue = relativeValue, .resolvedValue = -1} {}

    /// A relative reward from a short money text.
    static Reward Parse(std::string_view text);

    void Describe(Fields& fields);

    bool IsIncomeBased() const { return relativeValue == 0 && incomeValue != 0; }

    /// Resolves it with the current restaurant's reward modifier, or the current income.
    Reward Init();
    /// Multiplies whichever form it has, a fixed amount too, by `modifier`.
    Reward Init(double modifier);

    /// Brings an income-based reward up to the current income.
    void RefreshValue();

    /// The money it stands for now, refreshed.
    operator std::int64_t();
    operator std::int64_t() const { return Reward(*this); }
};

}  // namespace sh
