#pragma once
// The content of a picture taken as the class an edit calls for.

#include "core/picture_errors.h"
#include "document/picture.h"

namespace zorvik {

// An empty picture passes as none, which the editing routines answer with false; a picture of
// another class (its file was replaced by one of another format after it was opened) cannot be
// edited as this one.
template <typename Content>
Content* pictureAs(const Picture& picture, Content* content)
{
    if (picture.empty())
        return nullptr;
    if (!content)
        throw EInvalidCast("Invalid class typecast");
    return content;
}

} // namespace zorvik
