#pragma once
/// \file
/// A serialisable reference to one asset. The engine names assets by address
/// alone, so the address doubles as the reference's identity.
#include <string>

namespace Tovra::AssetLoading {

struct AssetReference {
  std::string address;
  const std::string& AssetGUID() const { return address; }
  bool operator==(const AssetReference&) const = default;
};

}  // namespace Tovra::AssetLoading
