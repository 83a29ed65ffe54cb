#pragma once
// The framework's growable arrays: CArray<TYPE, ARG_TYPE> and CStringArray. Sizes and indices are int
// (INT_PTR on the platform); like the framework's, the arrays are not copyable: use Copy and Append.
#include "sys/HostAssert.h"
#include <vector>

#include "sys/CString.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;

    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_items.empty(); }
    int GetUpperBound() const { return GetSize() - 1; }
    // Grows with default-constructed elements or cuts the tail; the grow-by hint is ignored.
    void SetSize(int newSize, int growBy = -1) { m_items.resize(newSize > 0 ? newSize : 0); }
    void FreeExtra() { m_items.shrink_to_fit(); }
    void RemoveAll() { m_items.clear(); }

    const TYPE& GetAt(int index) const
    {
        HOST_ASSERT(valid(index));
        return m_items[index];
    }
    TYPE& ElementAt(int index)
    {
        HOST_ASSERT(valid(index));
        return m_items[index];
    }
    void SetAt(int index, ARG_TYPE element)
    {
        HOST_ASSERT(valid(index));
        m_items[index] = element;
    }
    const TYPE& operator[](int index) const { return GetAt(index); }
    TYPE& operator[](int index) { return ElementAt(index); }
    const TYPE* GetData() const { return m_items.data(); }
    TYPE* GetData() { return m_items.data(); }

    // Sets the element, growing the array first when the index lies beyond its end.
    void SetAtGrow(int index, ARG_TYPE element)
    {
        if (index >= GetSize()) SetSize(index + 1);
        m_items[index] = element;
    }
    int Add(ARG_TYPE element)
    {
        m_items.push_back(element);
        return GetSize() - 1;
    }
    int Append(const CArray& source)
    {
        int first = GetSize();
        m_items.insert(m_items.end(), source.m_items.begin(), source.m_items.end());
        return first;
    }
    void Copy(const CArray& source)
    {
        if (this != &source) m_items = source.m_items;
    }
    // Inserts count copies before index; an index beyond the end grows the array up to it.
    void InsertAt(int index, ARG_TYPE element, int count = 1)
    {
        if (index > GetSize()) SetSize(index);
        m_items.insert(m_items.begin() + index, count > 0 ? count : 0, element);
    }
    void RemoveAt(int index, int count = 1)
    {
        HOST_ASSERT(index >= 0 && count >= 0 && index + count <= GetSize());
        m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
    }

    typename std::vector<TYPE>::iterator begin() { return m_items.begin(); }
    typename std::vector<TYPE>::iterator end() { return m_items.end(); }
    typename std::vector<TYPE>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<TYPE>::const_iterator end() const { return m_items.end(); }

private:
    bool valid(int index) const { return index >= 0 && index < GetSize(); }
    std::vector<TYPE> m_items;
};

class CStringArray : public CArray<CString, const CString&> {};
