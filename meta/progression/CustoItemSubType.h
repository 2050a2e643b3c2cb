#pragma once
// The body sub-type a hat is fitted to. Shared by the saved choices (the hat owner) and the
// garage.

namespace moorgame {

enum class CustoItemSubType { Female01 = 0, Male01 = 1, Male02 = 2, None = 3 };

}  // namespace moorgame
