#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

// A rectangular grid indexed [row, column], stored row after row. The board's per-cell
// tables and the level record's grids are these. Cells are a plain array (not a vector, so
// a grid of bool has real bool cells that can be referenced and viewed).
template <class T>
class Array2D {
public:
    Array2D() = default;
    Array2D(int rows, int columns, const T& fill = T{})
        : rows_(rows < 0 ? 0 : rows),
          columns_(columns < 0 ? 0 : columns),
          cells_(std::make_unique<T[]>(size())) {
        Fill(fill);
    }
    Array2D(const Array2D& other)
        : rows_(other.rows_), columns_(other.columns_), cells_(std::make_unique<T[]>(size())) {
        std::copy(other.begin(), other.end(), begin());
    }
    Array2D& operator=(const Array2D& other) {
        if (this != &other) {
            Array2D copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Array2D(Array2D&& other) noexcept
        : rows_(std::exchange(other.rows_, 0)),
          columns_(std::exchange(other.columns_, 0)),
          cells_(std::move(other.cells_)) {}
    Array2D& operator=(Array2D&& other) noexcept {
        rows_ = std::exchange(other.rows_, 0);
        columns_ = std::exchange(other.columns_, 0);
        cells_ = std::move(other.cells_);
        return *this;
    }

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    std::size_t size() const {
        return static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_);
    }
    bool empty() const { return size() == 0; }
    bool Contains(int row, int column) const {
        return row >= 0 && column >= 0 && row < rows_ && column < columns_;
    }

    // Unchecked: callers index cells they know are on the grid.
    T& operator()(int row, int column) { return cells_[Index(row, column)]; }
    const T& operator()(int row, int column) const { return cells_[Index(row, column)]; }

    // The cell, or null off the grid.
    T* At(int row, int column) { return Contains(row, column) ? &(*this)(row, column) : nullptr; }
    const T* At(int row, int column) const {
        return Contains(row, column) ? &(*this)(row, column) : nullptr;
    }

    // All cells in row order (all columns of row 0, then row 1, ...).
    T* begin() { return cells_.get(); }
    T* end() { return cells_.get() + size(); }
    const T* begin() const { return cells_.get(); }
    const T* end() const { return cells_.get() + size(); }
    std::span<const T> cells() const { return {begin(), size()}; }
    std::span<T> cells() { return {begin(), size()}; }

    // One row as a view, so the grid reads as a range of rows.
    std::span<const T> Row(int row) const {
        return {begin() + Index(row, 0), static_cast<std::size_t>(columns_)};
    }
    std::vector<std::span<const T>> RowViews() const {
        std::vector<std::span<const T>> rows;
        for (int r = 0; r < rows_; ++r) {
            rows.push_back(Row(r));
        }
        return rows;
    }

    void Fill(const T& value) { std::fill(begin(), end(), value); }
    bool operator==(const Array2D& other) const {
        return rows_ == other.rows_ && columns_ == other.columns_ &&
               std::equal(begin(), end(), other.begin());
    }

private:
    std::size_t Index(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column);
    }

    int rows_ = 0;
    int columns_ = 0;
    std::unique_ptr<T[]> cells_;
};
