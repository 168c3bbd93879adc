// The game's growable array {items, count, capacity}. It allocates nothing
// before the first element; when full it grows by 4 while the capacity is
// below 8 and by half the capacity after that. Elements change place when the
// block is replaced or when one is inserted or removed: trivially copyable
// ones bytewise, the others by their move constructor (so no element type
// has to survive a raw memory move). Indexing is unchecked: owners check
// their indices themselves.
#pragma once

#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

template <typename T>
class Array
{
public:
    Array() = default;
    Array(const Array& other) { Copy(other, 0, other.count); }
    Array& operator=(const Array& other)
    {
        if (&other != this)
        {
            Release();
            Copy(other, 0, other.count);
        }
        return *this;
    }
    // The other array is left empty.
    Array(Array&& other) noexcept : items(other.items), count(other.count), capacity(other.capacity)
    {
        other.items = nullptr;
        other.count = 0;
        other.capacity = 0;
    }
    Array& operator=(Array&& other) noexcept
    {
        if (&other != this)
        {
            Release();
            std::swap(items, other.items);
            std::swap(count, other.count);
            std::swap(capacity, other.capacity);
        }
        return *this;
    }
    ~Array() { Release(); }

    int GetCount() const { return count; }
    int GetCapacity() const { return capacity; }
    bool IsEmpty() const { return count == 0; }
    T* GetItems() { return items; }
    const T* GetItems() const { return items; }
    T& operator[](int i) { return items[i]; }
    const T& operator[](int i) const { return items[i]; }
    T& Last() { return items[count - 1]; }
    const T& Last() const { return items[count - 1]; }
    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }

    // Appends a copy of the element and returns the new slot. The element may
    // live in this very array: it is copied before the block is replaced.
    T& PushBack(const T& element)
    {
        if (count >= capacity)
        {
            T copy(element);
            Grow();
            return *new (ZeroSlot(count++)) T(copy);
        }
        return *new (ZeroSlot(count++)) T(element);
    }

    // Replaces the contents with source elements [max(from,0), min(count,to)).
    // An empty range (or the array itself as source) leaves it as it was.
    void Copy(const Array& source, int from, int to)
    {
        if (&source == this)
            return;
        const int begin = from > 0 ? from : 0;
        const int end = source.count < to ? source.count : to;
        const int n = end - begin;
        if (n <= 0)
            return;
        Release();
        items = static_cast<T*>(std::calloc(n, sizeof(T)));
        capacity = n;
        for (int i = 0; i < n; ++i)
            new (&items[i]) T(source.items[begin + i]);
        count = n;
    }

    // Sets the count; new elements get their type's default value. Shrinking
    // runs no destructor, so it is meant for element types that own nothing.
    void Resize(int n)
    {
        if (n < 0 || n == count)
            return;
        if (capacity < n)
            Reallocate(n);
        for (int i = count; i < n; ++i)
            new (ZeroSlot(i)) T();
        count = n;
    }

    // Removes the last element (destroyed).
    void PopBack()
    {
        if (count > 0)
            items[--count].~T();
    }

    // Removes element i (destroyed) and moves the later ones down.
    void RemoveAt(int i)
    {
        if (i < 0 || i >= count)
            return;
        items[i].~T();
        Relocate(items + i, items + i + 1, count - i - 1);
        --count;
    }

    // Inserts a copy of the element before index i (0..count).
    void InsertAt(int i, const T& element)
    {
        if (i < 0 || i > count)
            return;
        T copy(element);
        if (count >= capacity)
            Grow();
        Relocate(items + i + 1, items + i, count - i);
        ++count;
        new (ZeroSlot(i)) T(copy);
    }

    // Destroys n elements starting at first; frees nothing.
    static void OperatorDestruct(T* first, int n)
    {
        for (int i = 0; i < n; ++i)
            first[i].~T();
    }

    // Destroys every element and frees the block: null, 0, 0.
    void Release()
    {
        OperatorDestruct(items, count);
        std::free(items);
        items = nullptr;
        count = 0;
        capacity = 0;
    }

private:
    void Grow()
    {
        int next = capacity < 8 ? capacity + 4 : capacity + capacity / 2;
        if (next <= count)
            next = count + 1;
        Reallocate(next);
    }

    void Reallocate(int n)
    {
        T* block = static_cast<T*>(std::calloc(n, sizeof(T)));
        Relocate(block, items, count);
        std::free(items);
        items = block;
        capacity = n;
    }

    // Moves n live elements from `from` to raw slots at `to` (the ranges may
    // overlap); the slots at `from` are left raw.
    static void Relocate(T* to, T* from, int n)
    {
        if (n <= 0 || to == from)
            return;
        if constexpr (std::is_trivially_copyable_v<T>)
            std::memmove(static_cast<void*>(to), from, sizeof(T) * n);
        else if (to < from)
            for (int i = 0; i < n; ++i)
                MoveSlot(to + i, from + i);
        else
            for (int i = n - 1; i >= 0; --i)
                MoveSlot(to + i, from + i);
    }

    static void MoveSlot(T* to, T* from)
    {
        new (to) T(std::move(*from));
        from->~T();
    }

    T* ZeroSlot(int i)
    {
        std::memset(static_cast<void*>(&items[i]), 0, sizeof(T));
        return &items[i];
    }

    T* items = nullptr;  // element block, null until the first allocation
    int count = 0;       // elements in use
    int capacity = 0;    // elements the block holds
};
