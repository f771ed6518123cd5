# The game's folders under src/, lowest first: the one list for the desktop, browser and
# test builds. A folder may include the engine (src/platform) and the folders before it,
# never one after it: lower folders tell higher ones things through hooks that the scene
# builders in src/scene_builders connect. The rules, lowest, include nothing of the engine either.
set(TAMRIX_GAME_FOLDERS rules session audio services board pieces flow shop tutorial interaction screens scene_builders)
