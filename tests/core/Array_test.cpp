/*
 * Pins down how Array grows, copies, resizes and moves its elements. Exact capacities are checked
 * as well as contents, so a change of the growth rule fails here. Two element types make wrong
 * copying visible: a record that owns a string and a nested array, and an element that holds a
 * pointer into itself. The tests build their own arrays and depend on no order.
 */
#include "core/Array.h"
#include "core/String.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct SRecord
{
    int value = 7;            // a default the array must apply on Resize
    String name;
    Array<int> numbers;
};

// A full array grows by half its capacity, rounded down, but by at least 4: 8 becomes 12, 27
// becomes 40 (27 + 13) and 135 becomes 202.
TEST(Array, GrowsBy4ThenByHalf)
{
    Array<int> a;
    const int expected[] = {4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 18};
    for (int i = 0; i < 13; ++i)
    {
        a.PushBack(i);
        EXPECT_EQ(a.GetCapacity(), expected[i]) << "after push " << i + 1;
    }
    // The first loop leaves a capacity of 18. Each pass fills the block to the brim, checks it,
    // and forces the next step with one more push.
    int capacities[] = {18, 27, 40, 60, 90, 135, 202};
    for (int capacity : capacities)
    {
        while (a.GetCount() < a.GetCapacity())
            a.PushBack(0);
        EXPECT_EQ(a.GetCapacity(), capacity);
        a.PushBack(0);
    }
}

TEST(Array, PushingAnElementOfTheSameArrayIsSafe)
{
    Array<String> a;
    for (int i = 0; i < 4; ++i)
        a.PushBack(String("text"));
    // The array must be full, or the next push would not replace the block that its argument lives
    // in.
    ASSERT_EQ(a.GetCount(), a.GetCapacity());
    a.PushBack(a[0]);  // the block is replaced during this push
    EXPECT_STREQ(a[4].GetBuffer(), "text");
}

TEST(Array, CopyTakesARangeAndLeavesEmptyRangesAlone)
{
    Array<int> source;
    for (int i = 0; i < 5; ++i)
        source.PushBack(i * 10);
    Array<int> target;
    target.PushBack(99);
    // Ranges exclude their end, so 3 to 3 is empty and leaves the target as it was instead of
    // clearing it.
    target.Copy(source, 3, 3);
    ASSERT_EQ(target.GetCount(), 1);
    EXPECT_EQ(target[0], 99);
    target.Copy(source, 1, 3);
    ASSERT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetCapacity(), 2);
    EXPECT_EQ(target[0], 10);
    EXPECT_EQ(target[1], 20);
    // Copying an array onto itself is ignored; taking the range would leave one element.
    target.Copy(target, 0, 1);
    EXPECT_EQ(target.GetCount(), 2);
}

TEST(Array, RecordsWithStringsAndNestedArraysCopyDeeply)
{
    Array<SRecord> a;
    SRecord r;
    r.name = "first";
    r.numbers.PushBack(1);
    r.numbers.PushBack(2);
    for (int i = 0; i < 10; ++i)
        a.PushBack(r);
    r.numbers.PushBack(3);
    EXPECT_EQ(a[9].numbers.GetCount(), 2);
    EXPECT_STREQ(a[9].name.GetBuffer(), "first");

    Array<SRecord> b = a;
    b[0].numbers[0] = 100;
    EXPECT_EQ(a[0].numbers[0], 1);

    a.RemoveAt(0);
    EXPECT_EQ(a.GetCount(), 9);
    a.InsertAt(0, b[0]);
    EXPECT_EQ(a[0].numbers[0], 100);
}

TEST(Array, ResizeGivesDefaultsAndShrinksTheCount)
{
    Array<SRecord> a;
    a.Resize(3);
    EXPECT_EQ(a.GetCount(), 3);
    EXPECT_EQ(a.GetCapacity(), 3);
    EXPECT_EQ(a[2].value, 7);
    // A negative size is ignored.
    a.Resize(-1);
    EXPECT_EQ(a.GetCount(), 3);
    Array<int> plain;
    plain.Resize(5);
    plain.Resize(2);
    EXPECT_EQ(plain.GetCount(), 2);
    EXPECT_EQ(plain.GetCapacity(), 5);
}

}  // namespace

namespace {

// An element that points into itself: moved bytewise it would point into
// the old block.
struct SSelfPointing
{
    int value = 0;
    int* self = &value;

    SSelfPointing() = default;
    explicit SSelfPointing(int v) : value(v) {}
    // The copy constructor does not name self, so the default initializer points it at the new
    // object's own value.
    SSelfPointing(const SSelfPointing& other) : value(other.value) {}
    SSelfPointing& operator=(const SSelfPointing& other)
    {
        value = other.value;
        return *this;
    }
    bool Intact() const { return self == &value; }
};

// Broken elements read as -1, a value the test does not use, so one comparison covers order,
// values and pointers.
std::vector<int> ValuesIfIntact(const Array<SSelfPointing>& array)
{
    std::vector<int> out;
    for (const SSelfPointing& element : array)
        out.push_back(element.Intact() ? element.value : -1);
    return out;
}

}  // namespace

TEST(Array, ElementsThatCannotMoveBytewiseSurviveGrowthInsertAndRemove)
{
    Array<SSelfPointing> array;
    for (int i = 0; i < 20; ++i)
        array.PushBack(SSelfPointing(i));  // grows five times
    array.InsertAt(0, SSelfPointing(100));
    array.InsertAt(10, SSelfPointing(101));
    // After the two inserts the array reads 100, 0 to 8, 101, 9 to 19. Removing index 1 drops the
    // 0, after which index 19 holds 18.
    array.RemoveAt(1);
    array.RemoveAt(19);

    std::vector<int> expected{100, 1, 2, 3, 4, 5, 6, 7, 8, 101, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19};
    EXPECT_EQ(ValuesIfIntact(array), expected);
}

// Comparing block addresses proves that the items were not copied; the emptied source can be
// assigned to again.
TEST(Array, MovingAnArrayTakesItsBlock)
{
    Array<String> from;
    from.PushBack("a");
    from.PushBack("b");
    const String* block = from.GetItems();
    Array<String> to(std::move(from));
    EXPECT_EQ(to.GetItems(), block);
    EXPECT_EQ(to.GetCount(), 2);
    EXPECT_EQ(from.GetCount(), 0);
    from = std::move(to);
    EXPECT_EQ(from.GetItems(), block);
    EXPECT_STREQ(from[1].GetBuffer(), "b");
}
