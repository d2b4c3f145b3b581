#pragma once
/// \file
/// Registers the framework's component types that content may name; idempotent.
void RegisterFrameworkTypes();
