/*
 * The FreeType modules the browser build registers (replaces the library's
 * include/freetype/config/ftmodule.h before it is built). The game draws only
 * TrueType fonts, anti-aliased: the TrueType driver with its sfnt tables, the
 * auto-hinter (what FreeType hints unhinted TrueType glyphs with) and the smooth
 * renderer. Modules left out here are never linked in.
 */

FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
