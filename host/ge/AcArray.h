/*
 * Puts an interface with int lengths and indices over a std::vector, with editing calls that
 * return the array so they can be chained. Reading or setting by index asserts that the index is
 * valid, while insertAt, removeAt and removeSubArray clamp or ignore positions outside the array.
 * The searches compare with the element's own ==. As with any vector, an insertion that
 * reallocates invalidates pointers, references and iterators taken earlier, including the one from
 * asArrayPtr.
 */
#pragma once
// The platform's growable array: lengths and indices are int, `append` returns the new index.
#include <algorithm>
#include "sys/HostAssert.h"
#include <vector>

template <typename T>
class AcArray {
public:
    AcArray() = default;
    // Reserves room without creating elements: AcArray<int>(10) has length 0, whereas
    // AcArray<int>{10} picks the list constructor and holds the single element 10.
    explicit AcArray(int physicalLength, int growLength = 8)
    {
        m_items.reserve(physicalLength > 0 ? physicalLength : 0);
    }
    AcArray(std::initializer_list<T> items) : m_items(items) {}

    int length() const { return static_cast<int>(m_items.size()); }
    int logicalLength() const { return length(); }
    int physicalLength() const { return static_cast<int>(m_items.capacity()); }
    bool isEmpty() const { return m_items.empty(); }
    bool isValid(int i) const { return i >= 0 && i < length(); }

    T& operator[](int i)
    {
        HOST_ASSERT(isValid(i));
        return m_items[i];
    }
    const T& operator[](int i) const
    {
        HOST_ASSERT(isValid(i));
        return m_items[i];
    }
    T& at(int i)
    {
        HOST_ASSERT(isValid(i));
        return m_items[i];
    }
    const T& at(int i) const
    {
        HOST_ASSERT(isValid(i));
        return m_items[i];
    }
    // first and last require a non-empty array, since front and back of an empty vector are
    // undefined.
    T& first() { return m_items.front(); }
    const T& first() const { return m_items.front(); }
    T& last() { return m_items.back(); }
    const T& last() const { return m_items.back(); }
    T* asArrayPtr() { return m_items.data(); }
    const T* asArrayPtr() const { return m_items.data(); }

    int append(const T& value)
    {
        m_items.push_back(value);
        return length() - 1;
    }
    AcArray& append(const AcArray& other)
    {
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
        return *this;
    }
    // A negative index inserts at the front and one beyond the length appends.
    AcArray& insertAt(int index, const T& value)
    {
        m_items.insert(m_items.begin() + std::clamp(index, 0, length()), value);
        return *this;
    }
    AcArray& removeAt(int index)
    {
        if (isValid(index)) m_items.erase(m_items.begin() + index);
        return *this;
    }
    // Both ends are inclusive, hence the + 1 in the erase. The range is cut to the array: with
    // five elements, (3, 9) removes elements 3 and 4, and (6, 9) removes nothing.
    AcArray& removeSubArray(int start, int end)
    {
        if (start < 0) start = 0;
        if (end >= length()) end = length() - 1;
        if (start <= end) m_items.erase(m_items.begin() + start, m_items.begin() + end + 1);
        return *this;
    }
    // Removes just the first match at or after start; later duplicates stay.
    bool remove(const T& value, int start = 0)
    {
        int i;
        if (!find(value, i, start)) return false;
        removeAt(i);
        return true;
    }
    AcArray& removeFirst() { return removeAt(0); }
    AcArray& removeLast()
    {
        if (!m_items.empty()) m_items.pop_back();
        return *this;
    }
    AcArray& removeAll()
    {
        m_items.clear();
        return *this;
    }
    AcArray& setAt(int index, const T& value)
    {
        at(index) = value;
        return *this;
    }
    AcArray& setAll(const T& value)
    {
        std::fill(m_items.begin(), m_items.end(), value);
        return *this;
    }
    // Elements added by growing are value-initialised, so numbers start at 0. A negative n empties
    // the array.
    AcArray& setLogicalLength(int n)
    {
        m_items.resize(n > 0 ? n : 0);
        return *this;
    }
    // A size below the current length cuts off the elements beyond it. The capacity itself does
    // not shrink, because reserve never lowers it, so physicalLength() may stay above n.
    AcArray& setPhysicalLength(int n)
    {
        if (n < length()) m_items.resize(n > 0 ? n : 0);
        m_items.reserve(n > 0 ? n : 0);
        return *this;
    }
    AcArray& reverse()
    {
        std::reverse(m_items.begin(), m_items.end());
        return *this;
    }
    AcArray& swap(int i, int j)
    {
        std::swap(at(i), at(j));
        return *this;
    }

    bool contains(const T& value, int start = 0) const
    {
        int i;
        return find(value, i, start);
    }
    // index is written only when a match is found, so on false the caller's variable keeps its old
    // value. A negative start searches from 0.
    bool find(const T& value, int& index, int start = 0) const
    {
        for (int i = start < 0 ? 0 : start; i < length(); ++i)
            if (m_items[i] == value) {
                index = i;
                return true;
            }
        return false;
    }
    int find(const T& value) const
    {
        int i = -1;
        return find(value, i) ? i : -1;
    }

    bool operator==(const AcArray& other) const { return m_items == other.m_items; }
    bool operator!=(const AcArray& other) const { return !(*this == other); }

    typename std::vector<T>::iterator begin() { return m_items.begin(); }
    typename std::vector<T>::iterator end() { return m_items.end(); }
    typename std::vector<T>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<T>::const_iterator end() const { return m_items.end(); }
    std::vector<T>& items() { return m_items; }
    const std::vector<T>& items() const { return m_items; }

private:
    std::vector<T> m_items;
};

typedef AcArray<int> AcGeIntArray;
typedef AcArray<double> AcGeDoubleArray;
