/*
 * Registers one listener several times with the event hub and compares everything it heard, in
 * order, with a single expected list.
 */
#include "game/foundation/core/hub.h"

#include "support/test_world.h"

namespace sh {
namespace {

struct Ledger : Tracked {
    std::vector<std::int64_t> heard;

    void OnMoney(std::int64_t total) { heard.push_back(total); }
    void OnMoneyNegated(std::int64_t total) { heard.push_back(-total); }
    void OnNamed(const std::any& payload) { heard.push_back(std::any_cast<int>(payload)); }
};

TEST(Hub, CallsListenersInOrderUntilTheyLeaveOrTheSceneChanges) {
    TestWorld world("[{name: Hub, Hub: {}}]");
    Ledger ledger;
    Hub::on<HubEvent::MoneyChange>(&ledger, &Ledger::OnMoney);
    Hub::on<HubEvent::MoneyChange>(&ledger, &Ledger::OnMoneyNegated);
    Hub::on<HubEvent::MoneyChange>(&ledger, &Ledger::OnMoney);
    Hub::on("bell", &ledger, &Ledger::OnNamed);

    Hub::emit<HubEvent::MoneyChange>(1);
    Hub::emit<HubEvent::MissionCollected>(99);
    Hub::off<HubEvent::MoneyChange>(&ledger, &Ledger::OnMoney);
    Hub::emit<HubEvent::MoneyChange>(2);
    Hub::emit("bell", 7);
    world.Open("TestScene");
    Hub::emit<HubEvent::MoneyChange>(3);
    world.Find("Hub").Destroy();
    world.Step();
    Hub::emit<HubEvent::MoneyChange>(4);

    // The 1 reaches all three registrations. `off` removes just the first `OnMoney`, so 2 arrives
    // negated first. The 99 belongs to another event, and 3 and 4 come after the scene change that
    // dropped the listeners.
    EXPECT_EQ(ledger.heard, (std::vector<std::int64_t>{1, -1, 1, -2, 2, 7}));
}

}  // namespace
}  // namespace sh
