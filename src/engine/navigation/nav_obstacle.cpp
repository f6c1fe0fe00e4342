#include "engine/navigation/nav_obstacle.h"

namespace sh {

SH_COMPONENT(NavObstacle);

}  // namespace sh
