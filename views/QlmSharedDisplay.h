#pragma once
// The one connection to the X server that every view's render window draws
// through. A window left to itself opens a connection of its own, and the
// GL library sets up its renderer again for each connection.
namespace QlmSharedDisplay {

// The connection, opened on the first call and kept until the program ends;
// null when there is no X server (a window then fails as it would alone).
void* Get();

}  // namespace QlmSharedDisplay
