#include "game/foundation/saving/data_handler.h"

#include "engine/scene/engine.h"
#include "game/foundation/core/money_text.h"
#include "game/foundation/core/serializable_collections.h"
#include "game/foundation/saving/initial_data.h"
#include "game/foundation/saving/save_folder.h"
#include "game/foundation/saving/save_order.h"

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
    Values (*parse)(std::string_view text);
    Value (*initialValue)(const DataItem& item);
};

// Keys pass through the files as plain numbers, so that one this version has no name for is kept.
template <class T>
Values ValuesOf(const std::optional<SerializableDictionary<int, T>>& saved) {
    Values values;
    if (saved) {
        for (const auto& [key, value] : *saved) values.emplace(static_cast<DataType>(key), value);
    }
    return values;
}

/// A damaged file is set aside.
template <class T>
Values ReadStore(std::string_view file) {
    return ValuesOf(SaveFolder::Read<SerializableDictionary<int, T>>(file));
}

template <class T>
Values ParseStore(std::string_view text) {
    return ValuesOf(SaveFolder::Parse<SerializableDictionary<int, T>>(text));
}

template <class T>
std::string PrintStore(const Values& values) {
    SerializableDictionary<int, T> saved;
    for (const auto& [key, value] : values) saved.emplace(static_cast<int>(key), std::get<T>(value));
    return ToJson(saved);
}

template <class T, T DataItem::* Field>
constexpr Format FormatOf(DataFormatType type, std::string_view file) {
    return {type,          file,          ReadStore<T>,
            PrintStore<T>, ParseStore<T>, [](const DataItem& item) { return Value(item.*Field); }};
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

/// The places of a store's values; a store with none is written before the wallet.
std::vector<SaveOrder::Place> PlacesIn(const Values& values) {
    std::vector<SaveOrder::Place> places;
    for (const auto& [key, value] : values) {
        if (std::ranges::find(places, PlaceOf(key)) == places.end()) places.push_back(PlaceOf(key));
    }
    if (places.empty()) places.push_back(SaveOrder::Place::BeforeWallet);
    return places;
}

/// What the file holds once its write at `place` is done: the newest of the values whose place that is or comes
/// before it, and the disk's own of the others.
SaveOrder::Part PartAt(const Format& format, SaveOrder::Place place, Values newest) {
    return [&format, place, newest = std::move(newest)](std::string_view onDisk) {
        const auto reached = [place](const auto& entry) { return PlaceOf(entry.first) <= place; };
        Values values = format.parse(onDisk);
        std::erase_if(values, reached);
        for (const auto& entry : newest) {
            if (reached(entry)) values.insert(entry);
        }
        return format.print(values);
    };
}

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
    // Ahead of any write, so that no file of this scene holds money where it was before the move.
    MigrateMoney();
    for (auto& [key, count] : StoreOf(DataFormatType::Int)) count = std::clamp(std::get<int>(count), 0, kLargestCount);
    if (initialData) SetInitialData();
}

void DataHandler::OnStart() {
    Run(LateStart());
    Run(HandleDataSaving());
}

Routine DataHandler::LateStart() {
    co_await EndOfFrame();
    Values firstFound;
    for (const Values& store : stores) firstFound.insert(store.begin(), store.end());
    for (const auto& [key, value] : firstFound) emit(key, value);
}

// Left to the disk's own pace: waiting for it could hold a frame up for long on a busy disk. A pass whose first part
// meets a file that cannot be written leaves the rest to the next, which tries that file again first.
Routine DataHandler::HandleDataSaving() {
    while (true) {
        co_await Seconds(kSaveInterval);
        SaveOrder::Next next{};
        for (const SaveOrder::Mark began = SaveOrder::Now();
             (next = SaveOrder::WriteNextBefore(began, Flush::No)) == SaveOrder::Next::Written;) {
            co_await NextFrame();
        }
        if (next == SaveOrder::Next::NoneLeft) SaveOrder::WriteAll(Flush::No);
    }
}

DataHandler::Values& DataHandler::StoreOf(DataFormatType format) {
    return stores.at(IndexOf(format));
}

template <class T>
const T& DataHandler::GetValue(DataType key) const {
    const std::size_t index = Value(T{}).index();
    const auto found = stores[index].find(key);
    if (found == stores[index].end()) {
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
    stores[value.index()][key] = value;
    emit(key, value);
    RequestSaveData(kFormats[value.index()].type);
}

void DataHandler::emit(DataType key, const Value& value) {
    if (const auto listeners = callbacks.find(key); listeners != callbacks.end()) listeners->second.Emit(value);
}

void DataHandler::RequestSaveData(DataFormatType format) {
    const Format& file = kFormats.at(IndexOf(format));
    const Values& values = StoreOf(format);
    const std::vector<SaveOrder::Place> places = PlacesIn(values);
    if (places.size() == 1) return SaveOrder::Stage(file.file, places.front(), file.print(values));
    SaveOrder::StageInParts(file.file, places, file.print(values),
                            [&](SaveOrder::Place place) { return PartAt(file, place, values); });
}

void DataHandler::SaveData(DataFormatType format) {
    const std::size_t index = IndexOf(format);
    if (index == kFormats.size()) return Log::Error("Data format type not found: {}", static_cast<int>(format));
    RequestSaveData(format);
    SaveOrder::WriteThrough(kFormats[index].file, Flush::Yes);
}

void DataHandler::RequestSaveAllData() {
    for (const Format& format : kFormats) RequestSaveData(format.type);
}

void DataHandler::SaveAllData() {
    RequestSaveAllData();
    SaveOrder::WriteAll(Flush::Yes);
}

bool DataHandler::LoadData() {
    bool found = false;
    SaveFolder::ReadPatiently([&] {
        found = SaveFolder::HasSave();
        if (!found) return;
        for (const Format& format : kFormats) {
            StoreOf(format.type) = format.read(format.file);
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
    FillInInitialData();
    SaveAllData();
}

void DataHandler::FillInInitialData() {
    for (const DataItem& item : initialData->items) {
        StoreOf(item.formatType).emplace(item.type, kFormats[IndexOf(item.formatType)].initialValue(item));
    }
}

// The 32-bit file lists money only in a save from before the 64-bit store, or in one whose move was cut short, as
// by a kill between the two writes or a 32-bit file that could not be written meanwhile. Then the larger of the two
// is the player's: the one or the other, never less.
void DataHandler::MigrateMoney() {
    bool moved = false;
    for (const DataType key : kMoneyKeys) {
        const auto old = StoreOf(DataFormatType::Int).extract(key);
        if (!old) continue;
        const std::int64_t oldAmount = std::get<int>(old.mapped());
        auto [amount, isNew] = StoreOf(DataFormatType::Long).try_emplace(key, oldAmount);
        if (!isNew) amount->second = std::max(std::get<std::int64_t>(amount->second), oldAmount);
        moved = true;
    }
    if (!moved) return;
    // The 32-bit file, which has handed its money over, goes after the wallet.
    RequestSaveData(DataFormatType::Long);
    SaveData(DataFormatType::Int);
}

}  // namespace sh
