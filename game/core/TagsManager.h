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
    static constexpr const char* TAG_BALL = "Ball";              // basketball letters
    static constexpr const char* TAG_WALL = "Wall";              // basketball letters
    static constexpr const char* TAG_GROUND = "Ground";          // basketball letters
    static constexpr const char* TAG_CLEANSHOT = "CleanShot";    // basketball letters
    static constexpr const char* TAG_LETTER = "Letter";          // basketball letters
    static constexpr const char* TAG_BACKBOARD = "Backboard";    // basketball letters
};
