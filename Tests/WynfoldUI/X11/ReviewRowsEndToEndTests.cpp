// The restore review's window rows with real terminals on a real X server: the app runs in this
// test's process on the X11 backend, so that the test reads the rows its review sheet shows and
// picks in them as the user's choice does. Term-A, Term-B and Term-C are saved, each its own
// xterm process; Term-A is closed and two terminals titled like it are open beside one running
// top. The row of Term-A offers the two terminals of its command under two labels, never top,
// and the one picked is restored. "Restore options…" then offers top in no row.
#include "Support/X11SessionRequirement.h"
#include "TestSupport/Patience.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/App/WynfoldApp.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Review/RestoreReviewDialog.h"
#include "WynfoldUI/Review/ReviewPicker.h"
#include "WynfoldUI/Review/WindowChoiceRow.h"
#include "WynfoldUI/Shell/MainWindow.h"
#include "WynfoldUI/Shell/WynfoldShell.h"
#include "WynfoldUI/Support/NamedChild.h"

#include <QApplication>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace wynfold::testing {
namespace {

struct ReviewRowsEndToEnd : ::testing::Test {
    TemporaryFolder folder;
    std::unique_ptr<X11Session> session;
    std::unique_ptr<QApplication> application;
    std::unique_ptr<WynfoldApp> app;
    std::unique_ptr<ui::WynfoldShell> shell;
    std::vector<std::uint32_t> terminals; // every terminal the test opened

    void SetUp() override {
        session = X11Session::start();
        WYNFOLD_REQUIRE_X_SESSION(session);
        ASSERT_EQ(session->problem(), "");
        startApp();
    }

    void TearDown() override {
        shell.reset();
        app.reset();
        application.reset();
        if (session)
            for (const auto id : terminals)
                session->observe({"xdotool", "windowkill", std::to_string(id)});
    }

    // The app as `wynfold` starts it, on the session's display, its files in the test's folder.
    void startApp() {
        qputenv("DISPLAY", QByteArray::fromStdString(session->display()));
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((folder / "share").string()));
        qputenv("XDG_DATA_DIRS",
                QByteArray::fromStdString(X11Session::applicationFolder().parent_path().string()));
        qputenv("LC_ALL", "C");
        // No session bus runs here: without this, libdbus tries to launch one for Qt and
        // leaves a buffer behind that the leak checker reports.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        static int argc = 1;
        static char name[] = "WynfoldUIX11PageTests";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QApplication>(argc, argv);
        const auto palette = QApplication::palette();
        std::filesystem::create_directories(folder / "runtime");
        auto started = WynfoldApp::start(
            {.folders = {.data = folder / "data" / "Vantrel", .settings = folder / "config"},
             .runtimeFolder = folder / "runtime",
             .backend = BackendRequest::automatic,
             .systemLibraryPath = WYNFOLD_SKYLIGHT},
            BackendOpeners::builtIn(session->display()));
        ASSERT_TRUE(started) << started.error();
        app = std::move(*started);
        model().guide().deferOnboarding();
        model().preferences().setShowRestoreAnimation(false);
        shell = std::make_unique<ui::WynfoldShell>(*app, palette, ui::WynfoldShell::Tray::none);
        shell->start();
        ASSERT_TRUE(processUntil([&] {
            auto* handle = shell->mainWindow().windowHandle();
            return handle && handle->isExposed();
        }));
    }

    WynfoldModel& model() { return app->model(); }

    // Runs the app's event loop until `done` holds or `limit` passes.
    static bool processUntil(const std::function<bool()>& done,
                             std::chrono::milliseconds limit = patience) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        return true;
    }

    // A terminal running `command` under `title`, a process of its own, moved to the workspace
    // and frame given; a plain command keeps the title the shell would change.
    std::optional<std::uint32_t> openTerminal(const std::string& title,
                                              std::vector<std::string> command, int workspace,
                                              const std::string& frame) {
        std::vector<std::string> arguments{"xterm", "-T", title, "-e"};
        arguments.insert(arguments.end(), command.begin(), command.end());
        const auto id = session->openProgram(arguments, "XTerm");
        if (!id)
            return std::nullopt;
        terminals.push_back(*id);
        session->observe(
            {"wmctrl", "-i", "-r", std::to_string(*id), "-t", std::to_string(workspace)});
        session->observe({"wmctrl", "-i", "-r", std::to_string(*id), "-e", frame});
        return id;
    }

    // The workspace and outer frame the window has now.
    std::pair<int, std::vector<int>> placeOf(std::uint32_t id) const {
        const auto window = session->window(id);
        const auto frame = session->frame(id);
        return {window ? window->workspace : -2, frame.value_or(std::vector<int>{})};
    }
    static bool near(const std::pair<int, std::vector<int>>& a,
                     const std::pair<int, std::vector<int>>& b) {
        if (a.first != b.first || a.second.size() != 4 || b.second.size() != 4)
            return false;
        for (std::size_t edge = 0; edge < 4; ++edge)
            if (std::abs(a.second[edge] - b.second[edge]) > 4)
                return false;
        return true;
    }

    // The review sheet once it shows the request's rows.
    ui::RestoreReviewDialog* reviewSheet() {
        ui::RestoreReviewDialog* sheet = nullptr;
        processUntil([&] {
            sheet = dynamic_cast<ui::RestoreReviewDialog*>(shell->mainWindow().openSheet());
            return sheet && sheet->isVisible() && !sheet->windowRows().empty();
        });
        return sheet;
    }

    // The entries of a row's picker that name a window.
    static std::vector<ui::PickerOption> windowOptions(const ui::WindowChoiceRow& row) {
        auto options = row.picker().options();
        std::erase_if(options, [](const ui::PickerOption& option) {
            return option.value == "skip" || option.value == "choose";
        });
        return options;
    }

    // The title a saved terminal's command gives it (a window on a workspace not shown is saved
    // without its title).
    static std::string commandTitle(const SavedAssignment& saved) {
        const auto& command = saved.launchCommand;
        return command && command->arguments.size() >= 3 ? command->arguments[2] : "";
    }

    const RestoreResult* restoreToEnd(const SavedSetup& setup, ReviewOptions review,
                                      const std::function<void(ui::RestoreReviewDialog&)>& answer) {
        model().refresh(OnboardingPreview::keep);
        model().restorer().restoreSetup(setup, review, RestoreOrigin::user);
        auto* sheet = reviewSheet();
        EXPECT_NE(sheet, nullptr) << "the review opened";
        if (!sheet)
            return nullptr;
        answer(*sheet);
        EXPECT_TRUE(processUntil([&] { return !model().status().isBusy(); }, 3 * patience));
        const auto& result = model().restoreState().restoreResult();
        return result ? &*result : nullptr;
    }
};

TEST_F(ReviewRowsEndToEnd, ARowOffersOnlyTerminalsOfItsCommandEachUnderItsOwnLabel) {
    const auto termA = openTerminal("Term-A", {"sleep", "1000"}, 0, "0,100,120,-1,-1");
    const auto termB = openTerminal("Term-B", {"sleep", "1000"}, 1, "0,1400,200,-1,-1");
    const auto termC = openTerminal("Term-C", {"sleep", "1000"}, 2, "0,300,500,-1,-1");
    ASSERT_TRUE(termA && termB && termC);
    ASSERT_TRUE(X11Session::waitUntil([&] {
        return placeOf(*termB).first == 1 && placeOf(*termB).second.at(0) >= 1280 &&
               placeOf(*termC).first == 2;
    }));
    const auto savedA = placeOf(*termA);
    std::optional<SavedSetup> setup;
    ASSERT_TRUE(processUntil([&] {
        model().refresh(OnboardingPreview::keep);
        auto saved = model().library().saveSetup("Terminals");
        if (saved)
            setup = std::move(saved).value();
        return setup.has_value();
    }));
    ASSERT_EQ(setup->assignments.size(), 3u);
    const auto savedTermA = std::ranges::find(setup->assignments, "Term-A", &commandTitle);
    ASSERT_NE(savedTermA, setup->assignments.end());
    ASSERT_TRUE(savedTermA->launchCommand && savedTermA->launchCommand->windowOwnsProcess);

    session->observe({"xdotool", "windowkill", std::to_string(*termA)});
    ASSERT_TRUE(X11Session::waitUntil([&] { return !session->window(*termA); }));
    const auto likeA1 = openTerminal("Term-A", {"sleep", "1000"}, 3, "0,200,300,-1,-1");
    const auto likeA2 = openTerminal("Term-A", {"sleep", "1000"}, 3, "0,500,300,-1,-1");
    const auto top = openTerminal("Top", {"top"}, 3, "0,800,300,-1,-1");
    ASSERT_TRUE(likeA1 && likeA2 && top);
    ASSERT_TRUE(X11Session::waitUntil([&] { return placeOf(*top).first == 3; }));
    const auto topBefore = placeOf(*top);

    std::uint32_t picked = 0;
    const auto* result =
        restoreToEnd(*setup, ReviewOptions::whenUnclear, [&](ui::RestoreReviewDialog& sheet) {
            const auto rows = sheet.windowRows();
            ASSERT_EQ(rows.size(), 1u) << "Term-B and Term-C are open";
            ASSERT_EQ(rows[0]->savedWindowID(), savedTermA->id);
            const auto options = windowOptions(*rows[0]);
            std::set<std::string> offered, labels;
            for (const auto& option : options) {
                offered.insert(option.value);
                labels.insert(option.title);
                EXPECT_TRUE(option.title.starts_with("Term-A · Window ")) << option.title;
            }
            EXPECT_EQ(offered,
                      (std::set<std::string>{std::to_string(*likeA1), std::to_string(*likeA2)}))
                << "the two terminals of its command, never top";
            EXPECT_EQ(labels.size(), options.size()) << "each under its own label";
            ASSERT_FALSE(options.empty());
            picked = static_cast<std::uint32_t>(std::stoul(options.back().value));
            Q_EMIT rows[0]->picker().activated(static_cast<int>(rows[0]->picker().count() - 1));
            ASSERT_TRUE(
                processUntil([&] { return sheet.choices().windows.contains(savedTermA->id); }));
            auto* primary = testing::namedChild<ui::Button>(sheet, "primaryButton");
            ASSERT_TRUE(processUntil([&] { return primary->isEnabled(); }));
            primary->click();
        });
    ASSERT_NE(result, nullptr);
    ASSERT_NE(picked, 0u);
    for (const auto& line : result->windows)
        EXPECT_TRUE(line.category == RestoreResultCategory::restored ||
                    line.category == RestoreResultCategory::alreadyInPlace)
            << line.reason;
    EXPECT_EQ(result->restored, 1);
    EXPECT_EQ(result->unchanged, 2);
    EXPECT_TRUE(X11Session::waitUntil([&] { return near(placeOf(picked), savedA); }))
        << "the picked terminal is where Term-A was saved";
    EXPECT_TRUE(near(placeOf(*top), topBefore)) << "top stays where it is";

    // Every window reviewed: top is in no row, and each saved terminal's row offers only the
    // terminals of its own command. Term-A's two are alike, so the one restored is picked again.
    result = restoreToEnd(*setup, ReviewOptions::everyWindow, [&](ui::RestoreReviewDialog& sheet) {
        const auto rows = sheet.windowRows();
        EXPECT_EQ(rows.size(), 3u);
        for (const auto* row : rows) {
            const auto saved =
                std::ranges::find(setup->assignments, row->savedWindowID(), &SavedAssignment::id);
            ASSERT_NE(saved, setup->assignments.end());
            SCOPED_TRACE(commandTitle(*saved));
            const auto options = windowOptions(*row);
            EXPECT_FALSE(options.empty());
            for (const auto& option : options) {
                EXPECT_NE(option.value, std::to_string(*top));
                EXPECT_TRUE(option.title.starts_with(commandTitle(*saved) + " · Window "))
                    << option.title;
            }
            if (saved->id != savedTermA->id)
                continue;
            const auto& all = row->picker().options();
            const auto again =
                std::ranges::find(all, std::to_string(picked), &ui::PickerOption::value);
            ASSERT_NE(again, all.end());
            Q_EMIT row->picker().activated(static_cast<int>(again - all.begin()));
        }
        auto* primary = testing::namedChild<ui::Button>(sheet, "primaryButton");
        ASSERT_TRUE(processUntil([&] { return primary->isEnabled(); }));
        primary->click();
    });
    ASSERT_NE(result, nullptr);
    for (const auto& line : result->windows)
        EXPECT_EQ(line.category, RestoreResultCategory::alreadyInPlace) << line.reason;
    EXPECT_EQ(result->unchanged, 3);
    EXPECT_TRUE(near(placeOf(*top), topBefore));
}

} // namespace
} // namespace wynfold::testing
