#pragma once

/// Tags of scene objects that contact handlers compare the other object's tag with. The scenes give their
/// objects these exact tags.
class TagsManager {
public:
    static constexpr const char* TAG_FOOD = "Food";              // food-health level
    static constexpr const char* TAG_COLA = "Cola";              // food-health level
    static constexpr const char* TAG_LOWERWALL = "LowerWall";    // colour-block level
    static constexpr const char* TAG_VICTORY = "Victory";        // colour-block level
    static constexpr const char* TAG_OVER = "over";              // colour-block level
    static constexpr const char* TAG_LASER = "Laser";            // dental-beauty level
    static constexpr const char* TAG_MOUSE = "Mouse";            // dental-beauty level
    static constexpr const char* TAG_TOOTHHOLES = "Toothholes";  // dentist-filling level
    static constexpr const char* TAG_TOOTHWATER = "Toothwater";  // dentist-filling level
    static constexpr const char* TAG_FILLTOOTH = "Filltooth";    // dentist-filling level
    static constexpr const char* TAG_BADTEETH = "Badteeth";      // dentist-filling level
    static constexpr const char* TAG_DREGS = "Dregs";            // tooth-brushing level
    static constexpr const char* TAG_TRASH = "Trash";            // not used by any level
    static constexpr const char* TAG_BLOTPOINT = "Blotpoint";    // tooth-brushing level
    static constexpr const char* TAG_MOUTHWASH = "Mouthwash";    // tooth-brushing level
    static constexpr const char* TAG_BASKET = "Basket";          // basket-shooting game: the hoop
    static constexpr const char* TAG_BACKBOARD = "Backboard";    // basket-shooting game
    static constexpr const char* TAG_EMPTYBALL = "Emptyball";    // basket-shooting game: above the hoop
    static constexpr const char* TAG_WALL = "Wall";      // basket shooting: floor and ceiling; ninja: ground
    static constexpr const char* TAG_ENEMY = "Enemy";    // ninja mini-game: what hits the ninja
    static constexpr const char* TAG_PLAYER = "Player";  // ninja mini-game: the ninja
    static constexpr const char* TAG_TIPS = "Tips";      // ninja mini-game: the tutorial's sushi
    static constexpr const char* TAG_STAIN = "Stain";    // the stroke drawer's stain wiper
};
