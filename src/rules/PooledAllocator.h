#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace BrindleCore {

// Memory blocks of one size kept for reuse by the thread that freed them. An action logs and a
// new action drops dozens of event records at a time, more than the general allocator keeps at
// hand per thread, so records and events come from here.
template <std::size_t Size>
class FreeBlocks {
public:
    static void* Take() {
        List& list = Local();
        if (Node* node = list.head) {
            list.head = node->next;
            --list.count;
            return node;
        }
        return ::operator new(Size);
    }

    static void Give(void* block) noexcept {
        List& list = Local();
        if (list.closed || list.count >= kKeep) {
            ::operator delete(block);
            return;
        }
        Node* node = static_cast<Node*>(block);
        node->next = list.head;
        list.head = node;
        ++list.count;
    }

private:
    static constexpr std::size_t kKeep = 4096;
    struct Node {
        Node* next;
    };
    // Plain data, so that it stays readable while the thread's other objects are destroyed; the
    // sweeper frees the kept blocks at thread exit and closes the list to later returns.
    struct List {
        Node* head;
        std::size_t count;
        bool closed;
    };
    struct Sweeper {
        ~Sweeper() {
            List& list = Local();
            while (Node* node = list.head) {
                list.head = node->next;
                ::operator delete(node);
            }
            list.count = 0;
            list.closed = true;
        }
    };
    static List& Local() {
        thread_local List list{nullptr, 0, false};
        thread_local Sweeper sweeper;
        (void)sweeper;
        return list;
    }
};

template <class T>
class PooledAllocator {
public:
    using value_type = T;
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    PooledAllocator() = default;
    template <class U>
    PooledAllocator(const PooledAllocator<U>&) noexcept {}  // NOLINT: rebinding, as allocate_shared does

    T* allocate(std::size_t n) {
        if (n == 1) return static_cast<T*>(FreeBlocks<sizeof(T)>::Take());
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1)
            FreeBlocks<sizeof(T)>::Give(p);
        else
            ::operator delete(p);
    }

    template <class U>
    bool operator==(const PooledAllocator<U>&) const noexcept {
        return true;
    }
};

// std::make_shared with the object and its count block from the pool.
template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(PooledAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace BrindleCore
