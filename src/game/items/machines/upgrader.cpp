#include "game/items/machines/upgrader.h"

#include "engine/audio/feedback.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "game/ads/pemvar_handler.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/saving/save_id.h"
#include "game/foundation/world/proximity_switches.h"
#include "game/items/zones/text_emitter.h"
#include "game/items/zones/tile_info.h"
#include "game/screens/missions/mission_event_emitter.h"

namespace sh {
namespace {

/// What has been paid into the pad.
constexpr RecordKind kPadRecord{"<saveDataId>-upgr", SaveOrder::Place::BeforeWallet};

/// Lets the last of the money arrive before the machine changes.
constexpr float kUpgradeDelay = 1;
constexpr float kCooldown = 1.2f;
constexpr float kBounce = 1.2f;
constexpr float kBounceUpSeconds = 0.2f;
constexpr float kBounceDownSeconds = 0.3f;
/// Running across a pad takes less, so its card comes up only for a player who stops on it, before the money flies.
constexpr float kCardAfter = 0.35f;

}  // namespace

SH_COMPONENT(Upgrader);

void Upgrader::Describe(Fields& fields) {
    fields.Optional("targetObject", targetObject)
        .Optional("targetObjects", targetObjects)
        .Optional("upgradeAnimationTargets", upgradeAnimationTargets)
        .Optional("upgradeParticles", upgradeParticles)
        .Optional("upgradeFeedback", upgradeFeedback)
        .Optional("upgradeTextEmitter", upgradeTextEmitter)
        .Optional("hiddenWhenMaxed", hiddenWhenMaxed)
        .Optional("shownWhenMaxed", shownWhenMaxed);
    DescribePad(fields);
}

void Upgrader::Check(Problems& problems) {
    const std::vector<Ref<IUpgradeable>> machines = FindTargets();
    if (machines.empty() || machines.size() != targetObjects.size() + (targetObject ? 1 : 0)) {
        return problems.Add(Origin(), fmt::format("every target of {} must be a machine", Owner().Path()));
    }
    for (const Ref<IUpgradeable>& machine : machines) {
        if (machine->GetSaveDataId() == machines.front()->GetSaveDataId()) continue;
        problems.Add(Origin(), fmt::format("the machines of {} must share one stats asset", Owner().Path()));
    }
    ClaimSaveId(machines.front()->GetSaveDataId() + "-upgr", *this, problems);
}

std::vector<Ref<IUpgradeable>> Upgrader::FindTargets() const {
    std::vector<Ref<Object>> objects{targetObject};
    objects.insert(objects.end(), targetObjects.begin(), targetObjects.end());
    std::vector<Ref<IUpgradeable>> found;
    for (const Ref<Object>& object : objects) {
        if (!object) continue;
        if (const Ref<IUpgradeable> machine = object->Get<IUpgradeable>()) {
            found.push_back(machine);
        } else {
            Log::Error("target object does not have IUpgradeable interface");
        }
    }
    return found;
}

void Upgrader::OnStart() {
    targets = FindTargets();
    price = LoadRemainder();
    originalPrice = Master().GetCurrentOriginalPrice();
    if (price <= 0) price = Master().GetCurrentPrice();
    Hub::on<HubEvent::SaveData>(this, &Upgrader::Save);
    // Only once the wallet's payments in flight have landed, one of which may complete the price.
    Hub::on<HubEvent::MoneySettled>(this, &Upgrader::Save);

    for (const Ref<Object>& part : upgradeAnimationTargets) upgradeAnimationTargetScales.push_back(part->LocalScale());
    MeasurePad();
    Refresh();
    ReportLevel();
}

std::int64_t Upgrader::LoadRemainder() {
    // An older save, taken as meant for the level that the machine has.
    if (const auto plain = GameSaver::Peek<std::int64_t>(SaveKey())) return *plain;
    const std::optional<SavedData> saved = GameSaver::Load<SavedData>(SaveKey());
    if (!saved) return 0;
    // The machine's level and the pad's record are two writes, and a kill between them may keep the pad's alone, one
    // upgrade ahead. The pad names a level only once the machine has the one below it, so that upgrade was paid for.
    if (saved->forLevel == NextLevel() + 1 && Master().GetCurrentOriginalPrice() > 0) UpgradeTargets();
    // Any other level's remainder is void: one that the machine has reached since was granted.
    return saved->forLevel == NextLevel() ? saved->left : 0;
}

void Upgrader::StoreRemainder() const {
    GameSaver::Store(kPadRecord, SaveKey(), SavedData{.left = price, .forLevel = NextLevel()});
}

void Upgrader::UpgradeTargets() {
    for (const Ref<IUpgradeable>& target : targets) {
        if (target) target->Upgrade(target != targets.front());
    }
}

void Upgrader::Save() {
    GrantUpgrade();
    StoreRemainder();
}

Ref<Object> Upgrader::GetPaymentTarget() const {
    if (originalPrice != 0) return paymentTarget;
    Log::Warning("original price is 0");
    return {};
}

void Upgrader::Pay(std::int64_t amount) {
    if (originalPrice == 0) return Log::Warning("upgrade is already max level");
    price -= amount;
    if (price > 0) {
        // The wallet is written every few seconds, so a crash must not find the money gone and the pad unpaid.
        StoreRemainder();
    } else if (!std::exchange(upgradeOwed, true)) {
        upgrading = Run(Upgrade());
    }
    Refresh();
}

Routine Upgrader::Upgrade() {
    FinishSwelling();
    co_await Seconds(kUpgradeDelay);
    GrantUpgrade();
    Celebrate();
    Cooldown();
}

// A save, or the pad's being hidden, does this early: what has been paid for is never lost.
void Upgrader::GrantUpgrade() {
    if (!std::exchange(upgradeOwed, false)) return;
    UpgradeTargets();
    originalPrice = Master().GetCurrentOriginalPrice();
    price = Master().GetCurrentPrice();
    // The stats have just stored the new level, and an older remainder must not stand beside it.
    StoreRemainder();

    ReportLevel();
    if (PemvarHandler::Instance) {
        PemvarHandler::Instance->SendBuyEvent(
            fmt::format("{}-Upgrade-{}", Master().GetType(), Master().GetCurrentLevel()));
    }
    Refresh();
    RefreshTileInfo();
    if (!Scene::IsClosing()) ReportPurchase();
}

void Upgrader::Celebrate() {
    for (const Ref<ParticleSystem>& particles : upgradeParticles) particles->Play();
    if (upgradeFeedback) upgradeFeedback->Play();
    if (upgradeTextEmitter) upgradeTextEmitter->StartEmitting();
    for (std::size_t i = 0; i < upgradeAnimationTargets.size(); ++i) {
        const Ref<Object> part = upgradeAnimationTargets[i];
        const Vec3 scale = upgradeAnimationTargetScales[i];
        Sequence(part)
            .Append(ScaleTo(part, scale * kBounce, kBounceUpSeconds).WithEase(Ease::OutSine))
            .Append(ScaleTo(part, scale, kBounceDownSeconds).WithEase(Ease::InSine));
    }
}

void Upgrader::Cooldown() {
    cooldownEnd = Time::Now() + kCooldown;
}

void Upgrader::Refresh() {
    const bool maxed = originalPrice == 0;
    RefreshText(*this, maxed ? "MAX" : price <= 0 ? "..." : MoneyToString(price));
    for (const Ref<Object>& part : hiddenWhenMaxed) part->SetActive(!maxed);
    for (const Ref<Object>& part : shownWhenMaxed) part->SetActive(maxed);
    RefreshDropAreaValue();
}

void Upgrader::RefreshTileInfo() {
    if (tileInfo) tileInfo->SetUpgradeInfo(Master().GetTileInfo());
}

void Upgrader::ReportLevel() const {
    if (const auto emitter = Get<MissionEventEmitter>()) emitter->EmitWithLevel(Master().GetCurrentLevel());
}

void Upgrader::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other)) return;
    cardComing = Run(ShowCardSoon());
    if (originalPrice != 0) Swell(true);
}

void Upgrader::OnTriggerExit(Collider& other) {
    if (!IsPlayer(other)) return;
    cardComing.Stop();
    Swell(false);
}

Routine Upgrader::ShowCardSoon() {
    co_await Seconds(kCardAfter);
    if (tileInfo) tileInfo->Show();
    RefreshTileInfo();
}

}  // namespace sh
