// The system bridge against the real window-server library and against variants that each lack
// one group of functions: every missing function turns only its own feature off.
#include <cstdio>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace wynfold {
namespace {

using nlohmann::json;

// Runs the probe in a process of its own: the bridge looks its functions up once per process.
json probe(const std::string& library) {
    // The command goes through a shell; the quotes keep a path with spaces one argument.
    const std::string command = std::string("'") + WYNFOLD_SYSTEM_PROBE + "' '" + library + "'";
    FILE* output = popen(command.c_str(), "r");
    std::string text;
    char buffer[4096];
    // Each pass takes at most 4095 characters, so a longer report is joined from several pieces.
    // If the process could not be started, the loop is skipped and the text stays empty.
    while (output && std::fgets(buffer, sizeof buffer, output))
        text += buffer;
    // Closing waits for the probe to end and gives its status; -1 stands in when there was nothing
    // to close. The check is an EXPECT because a fatal assertion cannot be used in a function that
    // returns a value.
    const int status = output ? pclose(output) : -1;
    EXPECT_EQ(status, 0) << command;
    // With exceptions turned off, text that is not JSON becomes a discarded value instead of
    // throwing out of the helper.
    return json::parse(text, nullptr, false);
}

// The variants share one file name and differ only by directory, so the name given here must match
// a directory that holds a built library.
std::string variant(const std::string& name) {
    return std::string(WYNFOLD_SKYLIGHT_VARIANTS_DIR) + "/" + name + "/libSkyLight.so";
}

// Expected IDs come from the report itself, which lists the desktops and windows the probe set up,
// so no ID is written into the test.
TEST(WynfoldSystem, TheWholeLibraryServesEveryFunction) {
    const json report = probe(WYNFOLD_SKYLIGHT);
    const auto first = report["desktopIDs"][0];
    const auto second = report["desktopIDs"][1];
    const auto shown = report["windows"][0];
    const auto away = report["windows"][1];

    EXPECT_EQ(report["load"], true);
    // The simulated world has one screen.
    EXPECT_EQ(report["displays"].size(), 1u);
    // Taken before the move, so the window is still on the first desktop; the check of the spaces
    // after the move expects the second one alone.
    EXPECT_EQ(report["windowSpaces"], json::array({first}));
    EXPECT_EQ(report["windowsOnSpace"], json::array({shown}));
    EXPECT_EQ(report["orderedInOnSpace"], json::array({shown}));
    EXPECT_EQ(report["windowIDResult"], 0);
    EXPECT_EQ(report["windowID"], shown);
    EXPECT_EQ(report["remoteElementsAvailable"], true);
    // This window is on the second desktop and so is absent from the lists above, yet its remote
    // element still leads to its number.
    EXPECT_EQ(report["remoteElementWindow"], away);
    EXPECT_EQ(report["moveAvailable"], true);
    EXPECT_EQ(report["moveSubmitted"], true);
    EXPECT_EQ(report["spacesAfterMove"], json::array({second}));
    EXPECT_EQ(report["windowServerIsWindowServer"], true);
    EXPECT_EQ(report["longerPathIsWindowServer"], false)
        << "a path that only begins with the server's";
    EXPECT_EQ(report["goneProcessIsWindowServer"], false);
    EXPECT_EQ(report["requestAccessibility"], false);
    // The probe asks for access once without having it: the answer is false and exactly one prompt
    // is counted.
    EXPECT_EQ(report["trustPrompts"], 1);
}

// What each library answers where it differs from the whole one; null stands for "none".
struct VariantCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::string library;
    // Holds only the keys to compare. A key left out is not checked for that library, so a
    // difference that matters has to be listed.
    json expected;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the type. It
// makes a failure show the case's name in place of a dump of its contents.
void PrintTo(const VariantCase& variantCase, std::ostream* out) {
    *out << variantCase.name;
}

class LibraryVariant : public ::testing::TestWithParam<VariantCase> {};

// The probe runs once per library and all comparisons read that one report. Each expected key must
// be one the probe writes, since indexing a constant JSON object does not add a missing key.
TEST_P(LibraryVariant, TurnsOffOnlyItsOwnFeatures) {
    const json report = probe(GetParam().library);
    for (const auto& [key, value] : GetParam().expected.items())
        EXPECT_EQ(report[key], value) << key;
    // These two hold for every library, even the absent one, so they are checked here and not
    // repeated in the cases.
    EXPECT_EQ(report["windowServerIsWindowServer"], true) << "needs no lookup";
    EXPECT_EQ(report["trustPrompts"], 1) << "the trust prompt needs no lookup";
}

// A braced list whose items are all pairs beginning with a string becomes a JSON object, and
// nullptr becomes JSON null. The cases also show what depends on what: without the window lookup
// both the window number and the remote elements fail, while without the remote token the number
// is still found (result 0) and only the remote elements go. Without the core functions loading
// fails, yet window numbers, remote elements and moves stay available.
INSTANTIATE_TEST_SUITE_P(Cases, LibraryVariant,
                         ::testing::Values(VariantCase{"LibraryAbsent",
                                                       "/nonexistent/libSkyLight.so",
                                                       {{"load", false},
                                                        {"displays", nullptr},
                                                        {"windowSpaces", nullptr},
                                                        {"windowsOnSpace", nullptr},
                                                        {"orderedInOnSpace", nullptr},
                                                        {"windowIDResult", -25208},
                                                        {"remoteElementsAvailable", false},
                                                        {"remoteElementWindow", nullptr},
                                                        {"moveAvailable", false},
                                                        {"moveSubmitted", false},
                                                        {"moveAvailableAgain", false}}},
                                           VariantCase{"WithoutCore",
                                                       variant("without-core"),
                                                       {{"load", false},
                                                        {"displays", nullptr},
                                                        {"windowSpaces", nullptr},
                                                        {"windowsOnSpace", nullptr},
                                                        {"windowIDResult", 0},
                                                        {"remoteElementsAvailable", true},
                                                        {"moveAvailable", true}}},
                                           VariantCase{"WithoutWindowsOnSpace",
                                                       variant("without-windows-on-space"),
                                                       {{"load", true},
                                                        {"windowsOnSpace", nullptr},
                                                        {"orderedInOnSpace", nullptr},
                                                        {"windowIDResult", 0}}},
                                           VariantCase{"WithoutGetWindow",
                                                       variant("without-get-window"),
                                                       {{"load", true},
                                                        {"windowIDResult", -25208},
                                                        {"remoteElementsAvailable", false},
                                                        {"remoteElementWindow", nullptr}}},
                                           VariantCase{"WithoutRemoteToken",
                                                       variant("without-remote-token"),
                                                       {{"windowIDResult", 0},
                                                        {"remoteElementsAvailable", false},
                                                        {"remoteElementWindow", nullptr}}},
                                           VariantCase{"WithoutPerform",
                                                       variant("without-perform"),
                                                       {{"load", true},
                                                        {"moveAvailable", false},
                                                        {"moveSubmitted", false},
                                                        {"moveAvailableAgain", false}}},
                                           VariantCase{"WithoutInitMethod",
                                                       variant("without-init-method"),
                                                       {{"moveAvailable", false},
                                                        {"moveSubmitted", false},
                                                        {"moveAvailableAgain", false}}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace wynfold
