// The base of every exception the form layer and its programs raise. An
// exception that escapes an event handler is shown by the application's
// exception box (see application.h), and the program goes on.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace forms {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

} // namespace forms
