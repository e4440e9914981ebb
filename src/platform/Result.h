#pragma once

#include "platform/AppError.h"

#include <utility>
#include <variant>

// The outcome of an operation that can fail: a value or the error that stopped it.
template <typename T>
class Result
{
public:
    Result(T value) : m_outcome(std::in_place_index<0>, std::move(value)) {}
    Result(AppError error) : m_outcome(std::in_place_index<1>, std::move(error)) {}

    bool hasValue() const { return m_outcome.index() == 0; }
    explicit operator bool() const { return hasValue(); }

    const T &value() const & { return std::get<0>(m_outcome); }
    T &value() & { return std::get<0>(m_outcome); }
    // Taken from a temporary, the value is moved out: a reference would
    // outlive it (as in a range-for over `fetch().value()`).
    T value() && { return std::get<0>(std::move(m_outcome)); }
    const AppError &error() const & { return std::get<1>(m_outcome); }
    AppError error() && { return std::get<1>(std::move(m_outcome)); }

private:
    std::variant<T, AppError> m_outcome;
};
