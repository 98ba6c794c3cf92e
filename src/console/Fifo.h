// A queue of values taken in the order they came: the keys waiting to be applied and read.
// Values live in one vector from a moving head, so an emptied queue starts again at its start.
#pragma once
#include <cstddef>
#include <vector>

template <typename T>
class Fifo {
 public:
  bool empty() const { return head_ == items_.size(); }
  std::size_t size() const { return items_.size() - head_; }
  const T& front() const { return items_[head_]; }
  void push_back(const T& value) { items_.push_back(value); }
  void pop_front() {
    if (++head_ == items_.size()) clear();
    // A queue that never empties keeps only what it holds.
    else if (head_ >= kCompactAt && head_ * 2 >= items_.size()) {
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
  }
  void clear() {
    items_.clear();
    head_ = 0;
  }
  auto begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
  auto end() const { return items_.end(); }

 private:
  static constexpr std::size_t kCompactAt = 64;
  std::vector<T> items_;
  std::size_t head_ = 0;
};
