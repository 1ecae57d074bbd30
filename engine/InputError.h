#pragma once
// An input the calculation cannot go on with: the text the engineer is shown and the range it
// breaks; a step gives its result or this.
#include <string>
#include <utility>
#include <variant>

// Section: the belt section of the ISO belts, not in their tables.
enum class TInputRange { None, Tables, Profile, Section, Power, Speed, Ratio, Z1, LoadFactor, Belts };

struct TInputError {
  std::string Message;   // as the error box shows it; empty when the step said nothing
  TInputRange Range = TInputRange::None;
};

template <class T>
class TStepResult {
 public:
  TStepResult(T value) : FResult(std::move(value)) {}
  TStepResult(TInputError error) : FResult(std::move(error)) {}

  explicit operator bool() const { return std::holds_alternative<T>(FResult); }
  const T& operator*() const { return std::get<T>(FResult); }
  T& operator*() { return std::get<T>(FResult); }
  const T* operator->() const { return &std::get<T>(FResult); }
  // Without a result: why.
  const TInputError& Error() const { return std::get<TInputError>(FResult); }

 private:
  std::variant<T, TInputError> FResult;
};
