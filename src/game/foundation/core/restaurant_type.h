#pragma once

namespace sh {

/// Which restaurant a scene is. The members' names are part of save keys, and so never change.
enum class RestaurantType { Buffet, Sushi, Bakery, Mexican, Tutorial };

}  // namespace sh
