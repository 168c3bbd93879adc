// The game's growable array {items, count, capacity}. It allocates nothing
// before the first element; when full it grows by 4 while the capacity is
// below 8 and by half the capacity after that. Elements are moved bytewise
// whenever the block is replaced, so element types must survive a raw memory
// move (numbers, pointers, String and nested Array values all do). Indexing
// is unchecked: owners check their indices themselves.
#pragma once

#include <cstdlib>
#include <cstring>
#include <new>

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

    // Removes element i (destroyed) and moves the later ones down bytewise.
    void RemoveAt(int i)
    {
        if (i < 0 || i >= count)
            return;
        items[i].~T();
        std::memmove(static_cast<void*>(items + i), items + i + 1, sizeof(T) * (count - i - 1));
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
        std::memmove(static_cast<void*>(items + i + 1), items + i, sizeof(T) * (count - i));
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
        if (count > 0)
            std::memcpy(static_cast<void*>(block), items, sizeof(T) * count);
        std::free(items);
        items = block;
        capacity = n;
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
