// One run of the program: the console it draws on, the run's quantities and
// tables, the rules of table access, and the observer a front-end sets to
// follow the tracing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/console.h"
#include "winding/winding_model.h"

namespace schemes {

class TraceObserver;  // diagram/traced_step.h

// Every subscript goes through subscriptIndex, and nothing is stored while a
// run-time error is pending.
struct Run {
  explicit Run(Console& c) : console(c) {}

  float read(const TraceTable& table, double subscript) {
    return table[static_cast<std::size_t>(console.subscriptIndex(subscript, kTableSize))];
  }
  void store(TraceTable& table, double subscript, double value) {
    const std::int32_t index = console.subscriptIndex(subscript, kTableSize);
    if (console.pendingError() == 0) {
      table[static_cast<std::size_t>(index)] = static_cast<float>(value);
    }
  }
  void store(float& quantity, double value) {
    if (console.pendingError() == 0) quantity = static_cast<float>(value);
  }
  // The entry that read() gives, without raising an error: for telling what
  // a step drew once it is drawn.
  float peek(const TraceTable& table, double subscript) const {
    return table[static_cast<std::size_t>(tableEntry(subscript, kTableSize).value_or(0))];
  }

  // Told about every tracing step from now on; null for none (the default).
  // The observer must outlive the run. Set it before the run starts.
  void setTraceObserver(TraceObserver* observer) { traceObserver_ = observer; }
  TraceObserver* traceObserver() const { return traceObserver_; }

  Console& console;
  WindingModel m;

 private:
  TraceObserver* traceObserver_ = nullptr;
};

}  // namespace schemes
