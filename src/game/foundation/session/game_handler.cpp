#include "game/foundation/session/game_handler.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "game/ads/pemvar_handler.h"
#include "game/foundation/core/authoring.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/core/util.h"
#include "game/foundation/saving/data_handler.h"
#include "game/foundation/saving/save_order.h"
#include "game/screens/hud/idle_earnings_ui.h"

namespace sh {

SH_COMPONENT(GameHandler);

void GameHandler::Describe(Fields& fields) {
    fields.Required("commonLevelStats", commonLevelStats).Optional("restaurantType", restaurantType);
    fields.Optional("use60FPS", use60FPS);
}

double GameHandler::GetPriceModifier() {
    return Instance ? Instance->commonLevelStats->GetPriceModifier() : 1;
}

double GameHandler::GetRewardModifier() {
    return Instance ? Instance->commonLevelStats->GetRewardModifier() : 1;
}

double GameHandler::GetIncomeMultiplier() {
    constexpr double kUnitsPerMinute = 6;
    return IdleEarningsUI::Instance ? IdleEarningsUI::Instance->GetIdleIncomePerMinute() / kUnitsPerMinute : 1;
}

std::string GameHandler::RestaurantName() {
    return Instance ? std::string(EnumName(Instance->restaurantType)) : std::string();
}

void GameHandler::Reload() {
    Scene::Load(Scene::Name());
}

// The one way to write the whole save: everything else only stages its files, so that a pause writes each once.
void GameHandler::SaveData() {
    if (!IsAuthoring()) Log::Info("Saving Data..");
    Hub::emit<HubEvent::SaveData>();
    // Both stores' files, each once, in their one order.
    if (DataHandler::Instance) DataHandler::Instance->RequestSaveAllData();
    SaveOrder::WriteAll(Flush::Yes);
    if (!IsAuthoring()) Log::Info("All data saved");
}

void GameHandler::OnCreate() {
    Instance = this;
    Log::SetEnabled(false);
    commonLevelStats->Initialize();
    Engine::Current().targetFrameRate = use60FPS ? 60 : 30;
}

void GameHandler::OnStart() {
    if (!IsAuthoring()) Log::Info("ApplicationLogs");
    Run(Util::EndOfFrame([this] { AnnounceLoadedState(); }));

    lastMoneyValue = DataHandler::Instance->GetLong(DataType::Money);
    Hub::on<HubEvent::StartMoving>(this, &GameHandler::StartLevel);
    Hub::on<HubEvent::MoneyChange>(this, &GameHandler::KeepMoney);
    Hub::on<HubEvent::AdsTicketsChange>(this,
                                        [](int count) { DataHandler::Instance->SetData(DataType::AdsTickets, count); });
    Hub::on<HubEvent::ContinueClick>(this, [this] { Run(Util::EndOfFrame(Reload)); });
    Hub::on<HubEvent::RetryClicked>(this, Reload);

    OpenRestaurant();
    if (PemvarHandler::Instance) ConnectPublisher();
}

void GameHandler::OnPause(bool paused) {
    if (paused) SaveData();
}

void GameHandler::AnnounceLoadedState() {
    DataHandler& data = *DataHandler::Instance;
    Hub::emit<HubEvent::LevelLoaded>();
    if (data.GetLong(DataType::Money) < 0) {
        constexpr std::int64_t kConsolation = 1'000'000;
        data.SetData(DataType::Money, kConsolation);
        Log::Error("Money is negative, setting to 1M");
    }
    Hub::emit<HubEvent::MoneyChange>(data.GetLong(DataType::Money));
    Hub::emit<HubEvent::ExperienceChange>(commonLevelStats->GetExperience());
    if (data.GetBool(DataType::FirstTimeOpened)) {
        Hub::emit<HubEvent::FirstTimeOpened>();
        data.SetData(DataType::FirstTimeOpened, false);
    }
}

void GameHandler::KeepMoney(std::int64_t total) {
    if (total < 0) return Log::Error("Money is negative: {}", total);
    DataHandler& data = *DataHandler::Instance;
    data.SetData(DataType::Money, total);
    if (lastMoneyValue != 0 && total > lastMoneyValue) {
        const std::int64_t gain = std::min(total - lastMoneyValue, kLargestAmount);
        data.SetData(DataType::TotalMoneyCollected, data.GetLong(DataType::TotalMoneyCollected) + gain);
    }
    lastMoneyValue = total;
}

void GameHandler::StartLevel() {
    if (!std::exchange(gameStarted, true)) Hub::emit<HubEvent::LevelStarted>();
}

/// The opening is noted beside the global level that it raised, in one file, so that damage to the restaurant's own
/// record cannot count it a second time. An older save knows of it from that record alone. Both values go before every
/// restaurant's record, so the record never says it was opened while they do not count it.
void GameHandler::OpenRestaurant() {
    DataHandler& data = *DataHandler::Instance;
    const int opened = data.GetInt(DataType::OpenedRestaurants);
    const int thisOne = 1 << static_cast<int>(restaurantType);
    if ((opened & thisOne) == 0) {
        if (commonLevelStats->IsFirstOpen()) CountFirstOpening();
        data.SetData(DataType::OpenedRestaurants, opened | thisOne);
    }
    if (commonLevelStats->IsFirstOpen()) commonLevelStats->SetFirstOpen(false);
}

void GameHandler::CountFirstOpening() {
    // Opening a further restaurant counts as a level gained; opening the very first does not.
    if (const int globalLevel = DataHandler::Instance->GetInt(DataType::GlobalLevel); globalLevel != 0) {
        DataHandler::Instance->SetData(DataType::GlobalLevel, globalLevel + 1);
        if (PemvarHandler::Instance) PemvarHandler::Instance->GlobalLevelUp();
    }
}

void GameHandler::ConnectPublisher() {
    Hub::on<HubEvent::LevelUpStart>(this, [] { PemvarHandler::Instance->MissionComplete(); });
    Hub::on<HubEvent::LevelUpEnd>(this, [] { PemvarHandler::Instance->MissionStarted(); });
    PemvarHandler::Instance->AddRewardedReadyListener(this,
                                                      [](bool ready) { Hub::emit<HubEvent::RewardedReady>(ready); });
}

}  // namespace sh
