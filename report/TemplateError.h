#pragma once
// The error of a template that cannot be read: below the template and its statements, which both
// raise it.
#include <stdexcept>

// A template that cannot be read; the text names the line and what is wrong with it.
class TTemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
