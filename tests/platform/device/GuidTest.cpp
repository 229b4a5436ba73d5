/*
 * Checks the text form and the uniqueness of generated GUIDs.
 */
#include "device/Guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

TEST(Guid, IsAVersion4GuidInLowerCaseText) {
    // The fixed 4 is the version digit; 8, 9, a or b holds the variant bits.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    for (int i = 0; i < 100; ++i) {
        const std::string guid = Guid::NewText();
        EXPECT_EQ(guid.size(), 36u);
        EXPECT_TRUE(std::regex_match(guid, form)) << guid;
    }
}

TEST(Guid, NeverRepeats) {
    std::set<std::string> seen;
    for (int i = 0; i < 20'000; ++i)
        seen.insert(Guid::NewText());
    EXPECT_EQ(seen.size(), 20'000u);
}

}  // namespace
