/*
 * Checks the MFC arrays and the pointer list through inserting, walking and removing. Arrays are
 * addressed by index and grow when an insertion lies past their end, while the list works with
 * POSITION values handed out by its own calls. Array accesses outside the bounds end the process,
 * which a death test covers.
 */
#include <mfc/afx.h>

#include <gtest/gtest.h>

namespace {

TEST(MfcArray, InsertRemoveAndGrow)
{
    CUIntArray a;
    EXPECT_EQ(0, a.Add(10));
    a.Add(30);
    a.InsertAt(1, 20);
    // The size is 3 here, so inserting at 5 makes it 6 and leaves zeros at 3 and 4.
    a.InsertAt(5, 60);  // past the end: the gap is filled with 0
    ASSERT_EQ(6, a.GetSize());
    const UINT expected[] = {10, 20, 30, 0, 0, 60};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], a[i]) << i;

    // Takes out 20, 30 and the first 0, leaving 10, 0, 60.
    a.RemoveAt(1, 3);
    ASSERT_EQ(3, a.GetSize());
    EXPECT_EQ(10u, a.GetAt(0));
    EXPECT_EQ(0u, a.GetAt(1));
    EXPECT_EQ(60u, a.GetData()[2]);

    a.SetSize(4);
    EXPECT_EQ(0u, a[3]);
    a.SetAt(3, 7);
    a[2] = 5;
    EXPECT_EQ(5u, a.GetAt(2));
    EXPECT_EQ(7u, a.GetAt(3));
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(nullptr, a.GetData());
}

TEST(MfcArray, StringsAndPointers)
{
    CStringArray strings;
    strings.Add("Welcome");
    strings.Add(CString("Install"));
    // The last argument is a count: two copies go in front of the two existing strings.
    strings.InsertAt(0, "First", 2);
    ASSERT_EQ(4, strings.GetSize());
    EXPECT_STREQ("First", strings[1]);
    EXPECT_STREQ("Install", strings.GetAt(3));
    strings.SetSize(5);
    EXPECT_TRUE(strings[4].IsEmpty());

    int x = 0, y = 0;
    CPtrArray pointers;
    pointers.Add(&x);
    pointers.Add(&y);
    pointers.RemoveAt(0);
    ASSERT_EQ(1, pointers.GetSize());
    EXPECT_EQ(&y, pointers[0]);
}

TEST(MfcArrayDeathTest, IndexOutsideTheArrayStops)
{
    CPtrArray a;
    a.Add(nullptr);
    EXPECT_DEATH(a.GetAt(1), "GetAt");
    // One element exists, so removing two from index 0 reaches past the end.
    EXPECT_DEATH(a.RemoveAt(0, 2), "RemoveAt");
}

TEST(MfcList, WalkInsertAndRemove)
{
    int v[5] = {};
    CPtrList list;
    list.AddTail(&v[1]);
    // The position stays usable while neighbours are added around it, until its own element is
    // removed.
    POSITION last = list.AddTail(&v[3]);
    list.AddHead(&v[0]);
    list.InsertBefore(last, &v[2]);
    list.InsertAfter(last, &v[4]);
    ASSERT_EQ(5, list.GetCount());

    int i = 0;
    for (POSITION pos = list.GetHeadPosition(); pos; ++i)
        EXPECT_EQ(&v[i], list.GetNext(pos)) << i;
    EXPECT_EQ(5, i);
    // GetPrev returns the current element and then steps back, giving null past the head; i counts
    // down from 5 alongside.
    for (POSITION pos = list.GetTailPosition(); pos;)
        EXPECT_EQ(&v[--i], list.GetPrev(pos));

    EXPECT_EQ(last, list.Find(&v[3]));
    // The search begins after the given position, so that element is not found again.
    EXPECT_EQ(nullptr, list.Find(&v[3], last));
    EXPECT_EQ(last, list.FindIndex(3));
    EXPECT_EQ(nullptr, list.FindIndex(5));

    list.RemoveAt(last);
    EXPECT_EQ(&v[0], list.RemoveHead());
    EXPECT_EQ(&v[4], list.RemoveTail());
    EXPECT_EQ(&v[1], list.GetHead());
    EXPECT_EQ(&v[2], list.GetTail());
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(nullptr, list.GetHeadPosition());
}

} // namespace
