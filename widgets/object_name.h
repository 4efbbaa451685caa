#pragma once

#include <QString>

namespace zorvik {

// Gives a newly made widget or object the name the program knows it by, and hands it back.
template <typename Object>
Object* named(Object* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

} // namespace zorvik
