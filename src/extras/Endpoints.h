#pragma once
// The project's two addresses.

namespace Endpoints {

inline constexpr char kHomePage[] = "https://sonabar.sourceforge.io/";
// Written as it goes into a mailto address (already URL-encoded).
inline constexpr char kFeedbackAddress[] = "sonabar-feedback@lists.sourceforge.net";

} // namespace Endpoints
