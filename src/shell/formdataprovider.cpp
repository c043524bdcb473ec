#include "shell/formdataprovider.h"

FormDataProvider::FormDataProvider() = default;

bool FormDataProvider::replyStatusIs(const Json &reply, int n)
{
    if (!reply.is_object())
        return false;
    const auto it = reply.find("status");
    // A number equal to n, integer or not; a text never is.
    return it != reply.end() && it->is_number() && it->get<double>() == double(n);
}

// The sign-in, permission, token-check, sign-out and logo operations are in
// formdataprovider_signin.cpp.
