// Keeps the library non-empty until its first classes land.
namespace { [[maybe_unused]] constexpr int kPlaceholder = 0; }
