/*
 * Fills the name table from an included list, which must supply all 2000 entries: missing ones
 * would become null pointers.
 */
#include "framework/extras/PersonalNameList.h"

#include "framework/util/ArrayExtensions.h"

namespace Tovra::Utilities {

const std::array<const char*, 2000> PersonalNameList::USNameList = {
#include "framework/extras/USNameList.inc"
};

std::string PersonalNameList::RandomName() {
  return ArrayExtensions::RandomChoose(USNameList);
}

}  // namespace Tovra::Utilities
