#pragma once

#include <QString>

#include <optional>

class Box;

// The sign-in box "logindata": its keys, and the small readers that the frames, the menu and the
// service client need. Written at sign-in and by the logo look-up; cleared at sign-out and when the
// sign-in expires.
namespace logindata {

inline constexpr char boxName[] = "logindata";

inline constexpr char email[] = "email"; // the user name exactly as typed
inline constexpr char token[] = "token"; // the bearer token
inline constexpr char hotel[] = "hotel"; // the hotel's name (menu header)
inline constexpr char userid[] = "userid"; // the user's id
inline constexpr char photo[] = "photo"; // the hotel logo's address (menu header)
// Each granted permission is one more entry: the id in decimal as the key, the id as an integer
// as the value (permissionKey(5) == "5").
QString permissionKey(qint64 id);

// The open sign-in box; null when the store has not opened it (start-up failed, or a test that
// does not need it).
Box *box();

// The stored bearer token: no value when the box holds none (absent or null). A value of another
// kind than text gives the empty text, as the service client's token source does.
std::optional<QString> storedToken();

// The end of a sign-in, at a sign-out the service accepted and when the service no longer knows
// the token: clears the whole box and returns every state holder but the page slots and the theme
// to its first state (Registry::startOver). The caller then shows HomePage; the next look-up of
// any other holder gives a fresh one, so nothing of this sign-in reaches the next.
void endSignIn();

} // namespace logindata

// The menu's permission gate, exact: true when the sign-in box's entry under `id` (as text) holds
// that id as an integer, or the entry "1" holds the integer 1. A value stored as text does not
// pass.
bool hasPermission(int id);
