#include "results/user_identity.h"

#include <stdexcept>

// Placeholder until this part is built.
void queryUserId(Run&) { throw std::logic_error("not built yet"); }
void checkPriorCompletion(Run&) { throw std::logic_error("not built yet"); }
