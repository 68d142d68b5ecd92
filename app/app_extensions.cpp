/*
 * One AppExtensions for the whole process, built on the first call.
 */
#include "app/app_extensions.h"

namespace tdw::app {

AppExtensions& Extensions() {
    static AppExtensions e;
    return e;
}

}  // namespace tdw::app
