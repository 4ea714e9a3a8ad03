// Array additions: identity search and inserting a run of members.
#include "ElseObj/MyExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace MyExtensions;

// Checks that the search compares addresses, not values, for shared and raw pointers, and that
// inserting a run either happens completely or leaves the vector as it was.
TEST(MyExtensions, ContainsTheVeryObjectNotAnEqualOne) {
    auto a = std::make_shared<std::string>("a");
    auto same = std::make_shared<std::string>("a");
    const std::vector<std::shared_ptr<std::string>> array{a};
    EXPECT_TRUE(containsObjectIdenticalTo(array, a));
    EXPECT_FALSE(containsObjectIdenticalTo(array, same));
    EXPECT_FALSE(containsObjectIdenticalTo(array, static_cast<const std::string*>(nullptr)));

    std::string x = "x", y = "x";
    const std::vector<std::string*> raw{&x};
    EXPECT_TRUE(containsObjectIdenticalTo(raw, &x));
    EXPECT_FALSE(containsObjectIdenticalTo(raw, &y));
}

TEST(MyExtensions, InsertObjectsFromArray) {
    struct Case {
        int64_t index;
        bool inserted;
        std::vector<int> expected;
    };
    // Index 3 equals the size and appends; 4 and -1 lie outside and must return false without
    // changing anything.
    for (const Case& c : {Case{0, true, {7, 8, 1, 2, 3}},
                          {1, true, {1, 7, 8, 2, 3}},
                          {3, true, {1, 2, 3, 7, 8}},
                          {4, false, {1, 2, 3}},
                          {-1, false, {1, 2, 3}}}) {
        std::vector<int> v{1, 2, 3};
        EXPECT_EQ(insertObjectsFromArray(v, {7, 8}, c.index), c.inserted) << c.index;
        EXPECT_EQ(v, c.expected) << c.index;
    }
    // Source and destination are the same vector, so growing it must not disturb the values still
    // to be copied: {1, 2} at index 1 gives {1, 1, 2, 2}.
    std::vector<int> self{1, 2};
    EXPECT_TRUE(insertObjectsFromArray(self, self, 1));
    EXPECT_EQ(self, (std::vector<int>{1, 1, 2, 2}));
}
