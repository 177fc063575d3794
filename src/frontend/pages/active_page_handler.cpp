#include "frontend/pages/active_page_handler.h"

namespace tevrin {

void ActivePageHandler::ActivatePage(int key) {
    _requestedPage = key;
}

}  // namespace tevrin
