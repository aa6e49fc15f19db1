/*
 * Checks that UUID text is read in the hyphenated form only, whatever the case of its letters, and
 * that a random UUID written as text reads back as the same value.
 */
#include "WynfoldCore/Foundation/UUID.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

TEST(UUID, ParsesEitherCaseAndWritesUpperCase) {
    const auto lower = UUID::parse("5b0f6a1e-8c3d-4e2a-9f1b-7c6d5e4f3a21");
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->uuidString(), "5B0F6A1E-8C3D-4E2A-9F1B-7C6D5E4F3A21");
    EXPECT_EQ(lower, UUID::parse("5B0F6A1E-8C3D-4E2A-9F1B-7C6D5E4F3A21"));
}

TEST(UUID, RejectsOtherForms) {
    for (const char* text :
         {"", "5B0F6A1E8C3D4E2A9F1B7C6D5E4F3A21", "5B0F6A1E-8C3D-4E2A-9F1B-7C6D5E4F3A2",
          "{5B0F6A1E-8C3D-4E2A-9F1B-7C6D5E4F3A21}", "5B0F6A1E-8C3D-4E2A-9F1B_7C6D5E4F3A21",
          "G B0F6A1E-8C3D-4E2A-9F1B-7C6D5E4F3A2", "5B0F6A1E-8C3D-4E2A-9F1B-7C6D5E4F3A2Z"})
        EXPECT_FALSE(UUID::parse(text)) << text;
}

TEST(UUID, RandomIsVersionFourAndRoundTrips) {
    const UUID first = UUID::random();
    EXPECT_NE(first, UUID::random());
    // Index 14 opens the third group, after 8 digits, a hyphen, 4 digits and another hyphen; this
    // digit holds the version.
    EXPECT_EQ(first.uuidString()[14], '4');
    EXPECT_EQ(UUID::parse(first.uuidString()), first);
}

} // namespace
} // namespace wynfold
