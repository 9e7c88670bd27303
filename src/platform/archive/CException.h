#pragma once

// Common base of the framework's exceptions. They are thrown by value and
// caught by reference; what() gives a plain English line for logs.

#include <exception>
#include <string>

class CException : public std::exception {
public:
    const char* what() const noexcept override;

protected:
    CException() = default;
    // The text what() returns, built when first asked for, since the derived
    // classes keep their members public and an open call may fill them late.
    virtual std::string Describe() const = 0;

private:
    mutable std::string what_;
};
