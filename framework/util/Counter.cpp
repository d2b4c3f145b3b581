/*
 * Sets both bounds before limiting the value, since Limit reads them.
 */
#include "framework/util/Counter.h"

void Counter::Init(int32_t value, int32_t min, int32_t max) {
  Min = min;
  Max = max;
  Value = Limit(value);
}
