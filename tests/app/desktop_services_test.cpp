#include "app/desktop/desktop_links.h"
#include "app/desktop/desktop_notifications.h"
#include "app/desktop/desktop_settings.h"
#include "game/ads/pemvar_handler.h"
#include "game/foundation/saving/save_folder.h"
#include "support/services_world.h"

namespace sh {
namespace {

namespace fs = std::filesystem;

/// The ids of the notifications in a schedule as saved.
std::vector<int> IdsIn(std::string_view schedule) {
    std::vector<int> ids;
    const std::optional<Node> node = ParseJson(schedule);
    // Text that does not parse, or has no entries, gives an empty list. Callers must therefore
    // check for emptiness before they compare, or two empty lists would pass as equal.
    if (const Node* entries = node ? node->Find("entries") : nullptr) {
        for (const Node& entry : entries->items) ids.push_back(std::stoi(entry.Find("id")->text));
    }
    return ids;
}

/// The ids of the notifications that the device holds.
std::vector<int> ScheduledIds() {
    std::vector<int> ids;
    for (const auto& entry : FindSystem<NotificationService>().As<DesktopNotifications>()->Scheduled()) {
        ids.push_back(entry.id);
    }
    return ids;
}

TEST(DesktopServices, TheEventLogStaysBoundedInWholeLinesAndKeepsTheNewest) {
    const ServicesWorld world;
    const std::string padding(1000, 'x');
    // Each event is over 1000 bytes long and the numbers run from 0 to 599. An opening `{"time":`
    // then shows that old events were dropped at the start of a line, and a closing 599 that the
    // newest one was kept.
    for (int i = 0; i < 600; ++i) PemvarHandler::Instance->SendCustomEvent("filler", {{"a", padding}, {"z", i}});
    const std::string events = world.Events();
    EXPECT_LE(std::ssize(events), DesktopSettings::Get().eventLogBytes);
    EXPECT_TRUE(events.starts_with("{\"time\":"));
    EXPECT_TRUE(events.ends_with("\"z\":599}\n"));
}

TEST(DesktopServices, WriteNothingThroughALinkInTheDeviceFolder) {
    // A link at `device/events.jsonl` is not moved into `damaged/device` either while that is a link itself.
    for (const std::string link : {"device", "device/events.jsonl", "damaged/device"}) {
        SCOPED_TRACE(link);
        ServicesWorld world;
        const TemporaryFolder outside;
        ASSERT_TRUE(WriteFileAtomically(outside.Path() / "events.jsonl", "mine\n"));
        world.Restart(0, [&] {
            fs::remove_all(world.DataFolder() / link);
            // `damaged` need not exist yet, and create_symlink makes no parent folders.
            fs::create_directories((world.DataFolder() / link).parent_path());
            const bool toTheFile = link == "device/events.jsonl";
            fs::create_symlink(toTheFile ? outside.Path() / "events.jsonl" : outside.Path(), world.DataFolder() / link);
            // To be set aside into the linked folder.
            if (link == "damaged/device") {
                fs::remove(world.DataFolder() / "device/events.jsonl");
                fs::create_symlink("nowhere", world.DataFolder() / "device/events.jsonl");
            }
        });
        PemvarHandler::Instance->SendCustomEvent("filler", {{"z", 1}});
        EXPECT_EQ(ReadFile(outside.Path() / "events.jsonl"), "mine\n");
        // Counts the entries because a temporary file or a file set aside through the link would
        // leave events.jsonl itself unchanged.
        EXPECT_EQ(std::distance(fs::directory_iterator(outside.Path()), {}), 1);
        // The event must still be logged, in a real file that takes the link's place.
        EXPECT_TRUE(world.Events().ends_with("\"z\":1}\n"));
    }
}

TEST(DesktopServices, AFolderAtADeviceFilesTemporaryNameIsSetAside) {
    ServicesWorld world;
    // The inner folder `kept` makes this one non-empty, so that neither a plain remove nor a
    // rename of a file over it can clear the name.
    fs::create_directories(world.DataFolder() / "device/answers.json.tmp/kept");
    ServicesWorld::Services().AnswerPrivacy(ConsentType::PA);
    world.Restart();
    EXPECT_EQ(ServicesWorld::Services().Consent(), ConsentType::PA);
    EXPECT_TRUE(IsRealFolder(world.DataFolder() / "damaged/device/answers.json.tmp/kept"));
}

TEST(DesktopServices, WriteNothingIntoAnotherFolderInThePlaceOfTheirOwn) {
    for (const bool withDeviceFiles : {true, false}) {
        SCOPED_TRACE(withDeviceFiles ? "with device files" : "without");
        ServicesWorld world;
        const fs::path& folder = world.DataFolder();
        // `+=` on a path adds no separator, so this is a sibling of the data folder and not a
        // folder inside it.
        const fs::path opened = fs::path(folder) += "-opened";
        const TemporaryFolder other;
        if (withDeviceFiles) {
            fs::create_directory(other.Path() / "device");
            ASSERT_TRUE(WriteFileAtomically(other.Path() / "device" / DesktopServices::kEventsFile, "theirs\n"));
        }
        // The services keep running while another folder takes over their path. Going by the path
        // alone, they would write the event into that folder.
        fs::rename(folder, opened);
        fs::rename(other.Path(), folder);
        PemvarHandler::Instance->SendCustomEvent("filler", {{"z", 1}});
        // Events reads by path and so sees the other folder: its log must be as it was, and
        // without one, not even a `device` folder may appear.
        EXPECT_EQ(world.Events(), withDeviceFiles ? "theirs\n" : "");
        EXPECT_EQ(fs::exists(folder / "device"), withDeviceFiles);
        // Renamed back in reverse order, so that `world` and `other` each find their own folder
        // when they are destroyed at the end of the pass.
        fs::rename(folder, other.Path());
        fs::rename(opened, folder);
    }
}

TEST(DesktopServices, AnEventIntoAFolderMadeAnewWhereTheirsWasDeletedGoesThereWithTheWholeSave) {
    ServicesWorld world;
    const fs::path& folder = world.DataFolder();
    // Unlike in the test above, the opened folder no longer exists anywhere and the new one is
    // empty, so the services are to adopt it.
    fs::remove_all(folder);
    fs::create_directory(folder);
    PemvarHandler::Instance->SendCustomEvent("filler", {{"z", 1}});
    // Leaves the game time to write its save as well, since the event alone would not show that
    // the long file comes back.
    world.Play(5.5);
    EXPECT_EQ(SaveFolder::ReadError(), "");
    EXPECT_NE(world.Events(), "");
    EXPECT_TRUE(fs::exists(folder / SaveFolder::kLongFile));
}

TEST(DesktopServices, ADeviceFolderThatCannotBeReadForAMomentIsWaitedForAndNeverWrittenOver) {
    ServicesWorld world;
    ServicesWorld::Services().AnswerPrivacy(ConsentType::PA);
    const auto deviceFiles = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(world.DataFolder() / "device")) {
            // A file that cannot be read still gets an entry, so the comparison of the maps
            // notices it.
            files[entry.path().filename()] = ReadFile(entry.path()).value_or("(unreadable)");
        }
        return files;
    };
    // The patience is static and outlives this test, so it is put back at the end.
    const double usualPatience = SaveFolder::patience;
    // Back in time, then too late: either way, nothing passes for missing and is written over.
    for (const bool backInTime : {true, false}) {
        SCOPED_TRACE(backInTime ? "back in time" : "back too late");
        SaveFolder::patience = backInTime ? 5 : 0.2;
        std::map<std::string, std::string> saved;
        // Closing schedules the notifications; the device reads them first thing when the game starts again.
        world.RestartWhileTheFolderIsAway(backInTime, [&] { saved = deviceFiles(); });
        EXPECT_EQ(SaveFolder::ReadError().empty(), backInTime);
        // The game now runs on with a read error. After ten seconds of play and another closing,
        // the device files must still be what they were before the folder went away; the restart
        // then reads them again.
        if (!backInTime) {
            world.Play(10);
            world.Restart(0, [&] { EXPECT_EQ(deviceFiles(), saved); });
        }
        EXPECT_EQ(ServicesWorld::Services().Consent(), ConsentType::PA);
        // Without this, the next line could compare two empty lists and prove nothing.
        ASSERT_FALSE(IdsIn(saved["notifications.json"]).empty());
        EXPECT_EQ(ScheduledIds(), IdsIn(saved["notifications.json"]));
    }
    SaveFolder::patience = usualPatience;
}

TEST(DesktopServices, ARatingIsAskedForOnceEver) {
    ServicesWorld world;
    // The second pass runs after a restart, so the dialog stays away only if the first asking was
    // saved.
    for (const bool asked : {true, false}) {
        PemvarHandler::Instance->ShowRateUsPopup();
        EXPECT_EQ(world.WaitToSee("RatingDialog", 1), asked);
        world.Restart();
    }
}

TEST(DesktopLinks, OnlyWebAddressesReachTheBrowser) {
    std::string opened;
    DesktopLinks links([&](const std::string& address) { return !(opened += address).empty(); });
    for (const char* address : {"file:///etc/passwd", "--help", "javascript:alert(1)", "https://example.com/a"}) {
        links.Open(address);
    }
    EXPECT_EQ(opened, "https://example.com/a");
}

}  // namespace
}  // namespace sh
