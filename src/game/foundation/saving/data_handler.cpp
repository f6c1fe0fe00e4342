#include "game/foundation/saving/data_handler.h"

#include "engine/scene/engine.h"
#include "game/foundation/core/hub.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/core/serializable_collections.h"
#include "game/foundation/saving/game_saver.h"
#include "game/foundation/saving/initial_data.h"
#include "game/foundation/saving/save_folder.h"

namespace sh {

SH_COMPONENT(DataHandler);

namespace {

using Value = DataHandler::Value;
using Values = std::map<DataType, Value>;

constexpr float kSaveInterval = 4;

/// Every 32-bit value counts something. One beyond this came from a damaged file, and could not be counted up safely.
constexpr int kLargestCount = 1'000'000'000;

/// How one of the six stores is kept on disk.
struct Format {
    DataFormatType type;
    std::string_view file;
    Values (*read)(std::string_view file);
    std::string (*print)(const Values& values);
    Value (*initialValue)(const DataItem& item);
};

// Keys pass through the files as plain numbers, so that one this version has no name for is kept.
template <class T>
Values ReadStore(std::string_view file) {
    Values values;
    if (const auto saved = SaveFolder::Read<SerializableDictionary<int, T>>(file)) {
        for (const auto& [key, value] : *saved) values.emplace(static_cast<DataType>(key), value);
    }
    return values;
}

template <class T>
std::string PrintStore(const Values& values) {
    SerializableDictionary<int, T> saved;
    for (const auto& [key, value] : values) saved.emplace(static_cast<int>(key), std::get<T>(value));
    return ToJson(saved);
}

template <class T, T DataItem::* Field>
constexpr Format FormatOf(DataFormatType type, std::string_view file) {
    return {type, file, ReadStore<T>, PrintStore<T>, [](const DataItem& item) { return Value(item.*Field); }};
}

/// In the order of `Value`'s types.
constexpr std::array kFormats{
    FormatOf<int, &DataItem::valueInt>(DataFormatType::Int, SaveFolder::kIntFile),
    FormatOf<float, &DataItem::valueFloat>(DataFormatType::Float, SaveFolder::kFloatFile),
    FormatOf<std::string, &DataItem::valueString>(DataFormatType::String, SaveFolder::kStringFile),
    FormatOf<bool, &DataItem::valueBool>(DataFormatType::Bool, SaveFolder::kBoolFile),
    FormatOf<std::int64_t, &DataItem::valueLong>(DataFormatType::Long, SaveFolder::kLongFile),
    FormatOf<Vec3, &DataItem::valueVector3>(DataFormatType::Vector3, SaveFolder::kVector3File),
};

std::size_t IndexOf(DataFormatType type) {
    return std::ranges::find(kFormats, type, &Format::type) - kFormats.begin();
}

}  // namespace

void DataHandler::Describe(Fields& fields) {
    fields.Optional("buildSettings", buildSettings).Optional("initialData", initialData);
    fields.Optional("resetDataOnAwake", resetDataOnAwake);
}

const BuildSettingsSO& DataHandler::Settings() {
    static const BuildSettingsSO kAllOff;
    return Instance && Instance->buildSettings ? *Instance->buildSettings : kAllOff;
}

void DataHandler::OnCreate() {
    Instance = this;
    if (buildSettings && std::exchange(buildSettings->noSavingUntilNextScene, false))
        buildSettings->noSavingData = false;
    if (resetDataOnAwake || !LoadData()) ResetData();
    SetInitialData();
    MigrateMoney();
    for (auto& [key, count] : StoreOf(DataFormatType::Int).values) {
        count = std::clamp(std::get<int>(count), 0, kLargestCount);
    }
}

void DataHandler::OnStart() {
    Run(LateStart());
    Run(HandleDataSaving());
}

Routine DataHandler::LateStart() {
    co_await EndOfFrame();
    Values firstFound;
    for (const Store& store : stores) firstFound.insert(store.values.begin(), store.values.end());
    for (const auto& [key, value] : firstFound) emit(key, value);
}

// Left to the disk's own pace: waiting for it could hold a frame up for long on a busy disk.
Routine DataHandler::HandleDataSaving() {
    while (true) {
        co_await Seconds(kSaveInterval);
        if (const Ref<GameSaver> saver = GameSaver::Instance) co_await saver->SaveStateAsync();
        WriteWallet(Flush::No, /*onlyIfChanged=*/true);
        for (const Format& format : kFormats) {
            if (format.type != DataFormatType::Long && StoreOf(format.type).dirty) WriteFile(format.type, Flush::No);
        }
    }
}

DataHandler::Store& DataHandler::StoreOf(DataFormatType format) {
    return stores.at(IndexOf(format));
}

template <class T>
const T& DataHandler::GetValue(DataType key) const {
    const std::size_t index = Value(T{}).index();
    const auto found = stores[index].values.find(key);
    if (found == stores[index].values.end()) {
        throw Fault(fmt::format("the {} store has no {}", EnumName(kFormats[index].type), EnumName(key)));
    }
    return std::get<T>(found->second);
}

int DataHandler::GetInt(DataType key) const {
    return GetValue<int>(key);
}

float DataHandler::GetFloat(DataType key) const {
    return GetValue<float>(key);
}

std::string DataHandler::GetString(DataType key) const {
    return GetValue<std::string>(key);
}

bool DataHandler::GetBool(DataType key) const {
    return GetValue<bool>(key);
}

std::int64_t DataHandler::GetLong(DataType key) const {
    return GetValue<std::int64_t>(key);
}

Vec3 DataHandler::GetVector3(DataType key) const {
    return GetValue<Vec3>(key);
}

void DataHandler::SetData(DataType key, Value value) {
    // A larger amount would make the whole file count as damaged at the next start.
    if (auto* amount = std::get_if<std::int64_t>(&value))
        *amount = std::clamp(*amount, -kLargestAmount, kLargestAmount);
    stores[value.index()].values[key] = value;
    emit(key, value);
    RequestSaveData(kFormats[value.index()].type);
}

void DataHandler::emit(DataType key, const Value& value) {
    if (const auto listeners = callbacks.find(key); listeners != callbacks.end()) listeners->second.Emit(value);
}

void DataHandler::RequestSaveData(DataFormatType format) {
    if (!Settings().noSavingData) StoreOf(format).dirty = true;
}

void DataHandler::Write(DataFormatType format, Flush flush) {
    if (format == DataFormatType::Long) return WriteWallet(flush);
    WriteFile(format, flush);
}

void DataHandler::WriteWallet(Flush flush, bool onlyIfChanged) {
    // Settling money may complete a purchase, whose listeners may ask for a save: this one is under way.
    if (Settings().noSavingData || std::exchange(writingWallet, true)) return;
    WriteWholeSaveIntoNewFolder();
    // Two rounds, so that no receiver stores itself before all the money on its way to it has landed.
    Hub::emit<HubEvent::SettleMoney>();
    Hub::emit<HubEvent::MoneySettled>();
    const Ref<GameSaver> saver = GameSaver::Instance;
    const Store& wallet = StoreOf(DataFormatType::Long);
    if (saver && !saver->WriteBeforeWallet(flush)) {
        // One of them may hold money that has left the wallet, so the wallet waits for the next try, as the records
        // that it pays out wait for it. The scenes to come have it from memory meanwhile.
        if (wallet.dirty) PostponeFile(DataFormatType::Long);
    } else if (!onlyIfChanged || wallet.dirty) {
        WriteFile(DataFormatType::Long, flush);
    }
    if (saver && !wallet.dirty) {
        saver->WriteAfterWallet(flush);
    } else if (saver) {
        saver->PostponeAfterWallet();
    }
    writingWallet = false;
}

// Every write of the wallet passes here, that of the periodic pass and of a full save too, and the rest follows it:
// the records that go before it now, then the wallet, then the rest of both stores.
void DataHandler::WriteWholeSaveIntoNewFolder() {
    if (!SaveFolder::TookNewFolder()) return;
    for (Store& store : stores) store.dirty = true;
    if (GameSaver::Instance) GameSaver::Instance->RequestSaveAll();
}

void DataHandler::PostponeFile(DataFormatType format) {
    const std::size_t index = IndexOf(format);
    SaveFolder::Postpone(kFormats[index].file, kFormats[index].print(stores[index].values));
}

void DataHandler::WriteFile(DataFormatType format, Flush flush) {
    const std::size_t index = IndexOf(format);
    if (index == kFormats.size()) return Log::Error("Data format type not found: {}", static_cast<int>(format));
    if (Settings().noSavingData) return;
    const Format& file = kFormats[index];
    stores[index].dirty = !SaveFolder::Write(file.file, file.print(stores[index].values), flush);
}

// The wallet first: the other files hold nothing that money was paid into, but the time from which idle earnings
// are counted is one more record that money comes out of.
void DataHandler::SaveAllData() {
    WriteWallet(Flush::Yes);
    for (const Format& format : kFormats) {
        if (format.type != DataFormatType::Long) WriteFile(format.type, Flush::Yes);
    }
}

bool DataHandler::LoadData() {
    bool found = false;
    SaveFolder::ReadPatiently([&] {
        found = SaveFolder::HasSave();
        if (!found) return;
        for (const Format& format : kFormats) {
            StoreOf(format.type) = {.values = format.read(format.file), .dirty = SaveFolder::IsUnwritten(format.file)};
        }
    });
    if (!found) Log::Error("There is no save data!");
    return found;
}

void DataHandler::ResetData() {
    stores = {};
    Log::Info("Cleared {}", Engine::Current().DataFolder().string());
    SaveFolder::DeleteSave();
}

void DataHandler::SetInitialData() {
    if (!initialData) return;
    for (const DataItem& item : initialData->items) {
        StoreOf(item.formatType).values.emplace(item.type, kFormats[IndexOf(item.formatType)].initialValue(item));
    }
    SaveAllData();
}

void DataHandler::MigrateMoney() {
    bool moved = false;
    for (const DataType key : kMoneyKeys) {
        const auto old = StoreOf(DataFormatType::Int).values.extract(key);
        if (!old) continue;
        StoreOf(DataFormatType::Long).values[key] = std::int64_t{std::get<int>(old.mapped())};
        moved = true;
    }
    if (!moved) return;
    // Left to the periodic pass, one file could be written without the other, and the money be lost or set back.
    SaveData(DataFormatType::Long);
    if (!StoreOf(DataFormatType::Long).dirty) SaveData(DataFormatType::Int);
}

}  // namespace sh
