/*
 * Checks the short form of money amounts in both directions, and the animation that doubles an
 * amount shown on a label. Writing cuts digits off, so reading a label back gives the amount shown
 * and not always the one it was made from.
 */
#include "game/foundation/core/money_text.h"

#include "engine/ui/label.h"
#include "game/foundation/views/ui_util.h"
#include "support/test_world.h"

namespace sh {
namespace {

// Digits are cut, never rounded: 999,999 stays below 1000K, and 1,050,000 loses its 0.05 and then
// the empty decimal. Negative amounts are not shortened.
TEST(MoneyText, TruncatesToOneDecimal) {
    const std::pair<std::int64_t, const char*> cases[] = {{0, "0"},
                                                          {999, "999"},
                                                          {-1000, "-1000"},
                                                          {1099, "1K"},
                                                          {1234, "1.2K"},
                                                          {999'999, "999.9K"},
                                                          {1'050'000, "1M"},
                                                          {1'500'000'000, "1.5B"},
                                                          {1'000'000'000'000, "1T"},
                                                          {std::numeric_limits<std::int64_t>::max(), "9223.3A"}};
    for (const auto& [amount, text] : cases) EXPECT_EQ(MoneyToString(amount), text);
}

// The largest 64-bit value is about 9223.37A, so 9223.3A can still be read while 9223.4A would
// overflow and gives zero. Suffixes must be capitals, just the first one counts, and a fraction of
// a unit is dropped.
TEST(MoneyText, ReadsLabelsExactlyAndAnythingElseAsZero) {
    const TestWorld world;
    const std::pair<const char*, std::int64_t> cases[] = {{"1.2K", 1200},
                                                          {"$ 350 ", 350},
                                                          {"999.9M", 999'900'000},
                                                          {"4.1T", 4'100'000'000'000},
                                                          {"1.5KM", 1500},
                                                          {"-1,000.9", -1000},
                                                          {"9223.3A", 9'223'300'000'000'000'000},
                                                          {"9223.4A", 0},
                                                          {"1.2k", 0},
                                                          {"1.2.3", 0},
                                                          {"", 0}};
    for (const auto& [text, amount] : cases) EXPECT_EQ(MoneyStringToLong(text), amount) << text;
    EXPECT_TRUE(world.Logged("1.2k"));
}

TEST(MoneyText, ADoubledLabelEndsOnExactlyTwiceWhatItShowed) {
    TestWorld world;
    Label label;
    label.SetText("4.5B");
    std::string paid;
    // The text is noted inside the callback, which proves that the label already shows its final
    // value when the callback runs, about two seconds after the start.
    Object::Create("Screen")->Add<Component>()->Run(
        UiUtil::IncreaseRewardLabel(2, label, [&] { paid = label.Text(); }));
    world.Play(1.8);
    EXPECT_EQ(paid, "");
    world.Play(0.3);
    EXPECT_EQ(paid, "9B");
}

}  // namespace
}  // namespace sh
