// The translation unit that makes the precompiled header (cmake/BrinmoorPch.cmake).
