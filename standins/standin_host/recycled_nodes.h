// An allocator for the stand-ins' node-based maps that keeps every freed node for the next one, so
// that a map which grows and shrinks again allocates nothing once it has grown: the heap figures
// and allocation counts of the module, taken around host and service calls, then hold its own.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace standin {

// Freed blocks of the size of a map's node, kept until the pool goes. Declare a pool before the
// maps that use it, so that they give their nodes back before it frees them.
class NodePool {
 public:
  NodePool() = default;
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;
  ~NodePool() {
    while (kept != nullptr) {
      Block* const next = kept->next;
      ::operator delete(kept);
      kept = next;
    }
  }

  // The first size asked for is the node's; any other goes straight to the heap.
  void* Allocate(std::size_t size) {
    if (blockSize == 0 && size >= sizeof(Block)) blockSize = size;
    if (size != blockSize || kept == nullptr) return ::operator new(size);
    Block* const block = kept;
    kept = block->next;
    return block;
  }
  void Deallocate(void* p, std::size_t size) noexcept {
    if (size != blockSize) return ::operator delete(p);
    kept = ::new (p) Block{kept};
  }

 private:
  struct Block {
    Block* next;
  };
  Block* kept = nullptr;
  std::size_t blockSize = 0;
};

// Single objects (a map's nodes) from the pool; arrays (its buckets) from the heap as usual.
template <typename T>
class RecycledNodes {
 public:
  using value_type = T;

  explicit RecycledNodes(NodePool& nodes) noexcept : pool(&nodes) {}
  template <typename U>
  RecycledNodes(const RecycledNodes<U>& other) noexcept : pool(other.pool) {}

  T* allocate(std::size_t n) {
    if (n != 1) return std::allocator<T>().allocate(n);
    return static_cast<T*>(pool->Allocate(sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n != 1) return std::allocator<T>().deallocate(p, n);
    pool->Deallocate(p, sizeof(T));
  }

  template <typename U>
  bool operator==(const RecycledNodes<U>& other) const noexcept {
    return pool == other.pool;
  }

 private:
  template <typename U>
  friend class RecycledNodes;
  NodePool* pool;
};

}  // namespace standin
