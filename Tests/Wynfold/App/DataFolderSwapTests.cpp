// The data folder renamed and another folder of the user's put at its path while the app saves:
// whatever stands at the path when the write's folder is checked, and whatever is moved once it
// has been, the check decides by the folder the write holds open. A folder that holds setups of
// its own never receives the app's list nor a lock file, and no refusal names another Wynfold
// when none runs.
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/App/DataFolderLock.h"
#include "Wynfold/App/SingleInstance.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <QCoreApplication>
#include <atomic>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace wynfold {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TemporaryFolder;
using testing::writeFile;

const std::string appsList = R"([{"the":"app's list"}])";
const std::string usersList = R"([{"the":"user's own list"}])";
const std::string savedList = R"([{"the":"list saved now"}])";

ino_t inodeOf(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

bool holdsLockFile(const fs::path& folder) {
    return fs::exists(fs::symlink_status(folder / std::string(DataFolderLock::fileName)));
}

// The app's data folder "Vantrel" with its setups, held by an instance, and beside it two
// folders of the user's, "Other" (empty unless a case fills it) and "Third" (with setups).
// Each folder is followed wherever it is renamed to.
struct SwapWorld {
    explicit SwapWorld(fs::path root)
        : root(std::move(root)) {
        auto claimed = SingleInstance::claim(data, this->root / "runtime");
        if (claimed)
            instance = std::move(claimed).value();
        writeFile(data / "setups.json", appsList);
        fs::create_directories(other);
        fs::create_directories(third);
        writeFile(third / "setups.json", usersList);
        apps = inodeOf(data);
        others = inodeOf(other);
        thirds = inodeOf(third);
    }

    // The other folder at the data folder's path, the app's own aside.
    void putOtherInPlace() {
        fs::rename(data, aside);
        fs::rename(other, data);
    }
    // The app's own folder back at its path, the other one at its own.
    void putBack() {
        fs::rename(data, other);
        fs::rename(aside, data);
    }

    // Saves `savedList` into the data folder's setups.json as the app does, running
    // `beforeCheck` once the write holds its folder open and `afterCheck` once the check said
    // yes.
    Result<void, PersistenceError> save(const std::function<void()>& beforeCheck,
                                        const std::function<void()>& afterCheck) {
        return WynfoldPersistence::writeBytes(
            savedList, data / "setups.json", std::nullopt,
            [&](int folderDescriptor) -> Result<void, std::string> {
                beforeCheck();
                auto allowed = instance->confirmDataFolder(folderDescriptor);
                if (allowed)
                    afterCheck();
                return allowed;
            });
    }

    // Where the folder `inode` is now.
    fs::path whereIs(ino_t inode) const {
        for (const auto& entry : fs::directory_iterator(root))
            if (inodeOf(entry.path()) == inode)
                return entry.path();
        return {};
    }

    fs::path root;
    fs::path data = root / "Vantrel";
    fs::path aside = root / "Vantrel.mine";
    fs::path other = root / "Other";
    fs::path third = root / "Third";
    std::unique_ptr<SingleInstance> instance;
    ino_t apps = 0, others = 0, thirds = 0;
};

struct DataFolderSwap : ::testing::Test {
    int argc = 0;
    QCoreApplication application{argc, nullptr};
    TemporaryFolder folder;
};

TEST_F(DataFolderSwap, AWriteGoesOnlyIntoTheFolderItWasAllowedFor) {
    const auto nothing = [](SwapWorld&) {};
    const struct {
        const char* name;
        bool otherHoldsSetups;
        std::function<void(SwapWorld&)> beforeOpen, beforeCheck, afterCheck;
        std::string refusal; // part of the refusal, or empty: the write went in
        std::string inApps;  // what setups.json then holds in the app's folder
        std::string inOther; // and in the other folder
    } cases[] = {
        {"the app's folder opened, the other one with setups put in its place once checked", true,
         nothing, nothing, [](SwapWorld& w) { w.putOtherInPlace(); }, "", savedList, usersList},
        {"the other folder with setups opened, the app's put back before the check", true,
         [](SwapWorld& w) { w.putOtherInPlace(); }, [](SwapWorld& w) { w.putBack(); }, nothing,
         "the new folder holds saved setups of its own", appsList, usersList},
        {"the empty other folder opened, the app's put back before the check: taken over", false,
         [](SwapWorld& w) { w.putOtherInPlace(); }, [](SwapWorld& w) { w.putBack(); }, nothing, "",
         appsList, savedList},
        {"the empty other folder opened, a third with setups put at the path before the check",
         false, [](SwapWorld& w) { w.putOtherInPlace(); },
         [](SwapWorld& w) {
             fs::rename(w.data, w.other);
             fs::rename(w.third, w.data);
         },
         nothing, "", appsList, savedList},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SwapWorld world(folder / std::to_string(round++));
        ASSERT_TRUE(world.instance);
        if (c.otherHoldsSetups)
            writeFile(world.other / "setups.json", usersList);
        c.beforeOpen(world);

        const auto saved = world.save([&] { c.beforeCheck(world); }, [&] { c.afterCheck(world); });

        const auto said = saved ? std::string() : saved.error().reason();
        if (c.refusal.empty()) {
            EXPECT_TRUE(saved) << said;
        } else {
            EXPECT_THAT(said, ::testing::HasSubstr(c.refusal));
        }
        EXPECT_EQ(readFile(world.whereIs(world.apps) / "setups.json"), c.inApps);
        EXPECT_EQ(readFile(world.whereIs(world.others) / "setups.json"), c.inOther);
        EXPECT_EQ(readFile(world.whereIs(world.thirds) / "setups.json"), usersList);
        EXPECT_FALSE(holdsLockFile(world.whereIs(world.thirds)))
            << "a folder of the user's with setups is never locked";
        if (c.otherHoldsSetups) {
            EXPECT_FALSE(holdsLockFile(world.whereIs(world.others)));
        }
    }
}

TEST_F(DataFolderSwap, TheOtherFoldersSetupsSurviveAForcedRace) {
    // The folder renamed and replaced by the other one, and back, in a loop without a pause,
    // while the app saves as fast as it can.
    SwapWorld world(folder.path());
    ASSERT_TRUE(world.instance);
    writeFile(world.other / "setups.json", usersList);
    std::atomic<bool> swapping = true;
    std::thread user([&] {
        std::error_code ignored; // a rename meets what a save made meanwhile: the loop goes on
        while (swapping) {
            fs::rename(world.data, world.aside, ignored);
            fs::rename(world.other, world.data, ignored);
            fs::rename(world.data, world.other, ignored);
            fs::rename(world.aside, world.data, ignored);
        }
    });
    int refusedAsAnotherWynfolds = 0;
    for (int save = 0; save < 500; ++save)
        if (const auto saved = world.save([] {}, [] {});
            !saved && saved.error().reason().find("another Wynfold") != std::string::npos)
            ++refusedAsAnotherWynfolds;
    swapping = false;
    user.join();

    const auto others = world.whereIs(world.others);
    ASSERT_FALSE(others.empty());
    EXPECT_EQ(readFile(others / "setups.json"), usersList);
    EXPECT_FALSE(holdsLockFile(others));
    EXPECT_EQ(refusedAsAnotherWynfolds, 0) << "no other Wynfold runs";
}

} // namespace
} // namespace wynfold
