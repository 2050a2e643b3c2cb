/*
 * Keeps the process-wide pointer to the registered native implementation; it is null until set and
 * never deleted here.
 */
#include "sdk/data/DataNative.h"

namespace VanteloSDK::Helpers {

namespace {
DataNative*& CurrentNative() {
    static DataNative* current = nullptr;
    return current;
}
}  // namespace

DataNative* DataNative::Current() { return CurrentNative(); }
void DataNative::SetCurrent(DataNative* native) { CurrentNative() = native; }

}  // namespace VanteloSDK::Helpers
