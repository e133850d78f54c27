# The classes' registry scripts have one shape, and are written from it into the build folder.

function(add_class_script script family short_id name clsid)
  set(prog_id ${family}.${short_id})
  foreach(template class.rgs.in ${ARGN})
    set(path ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${template})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
    file(READ ${path} text)
    string(APPEND content "${text}")
  endforeach()
  file(CONFIGURE OUTPUT ${script} CONTENT "${content}" @ONLY)
  set(class_scripts ${class_scripts} ${CMAKE_CURRENT_BINARY_DIR}/${script} PARENT_SCOPE)
endfunction()

# The ProgIDs are uneven, and two CurVer keys lead nowhere. Callers may rely on them as they are.
add_class_script(addin.rgs qorSwAddin qorSwApp qorSwApp
                 90F2CAE4-73C7-49C4-91FB-EE4EF9D9743C addins_key.rgs.in)
add_class_script(part.rgs qorSwAddin qorSwPart qorSwPart
                 FACF11A3-B6E9-42B6-AF9B-0623C136487F)
add_class_script(view.rgs qorSwAddin qorSwDocView qorSwDocView
                 72813EA1-CDCB-4BC3-BC82-28F40DDE53AD)
add_class_script(handler.rgs qorSwAddin PMPageHandler qorSwPMPageHandler
                 E2A892A1-BBBF-498C-94BD-755A26887CA7)
add_class_script(page.rgs qorSwAddin UserPropertyManagerPage qorSwUserPropertyManagerPage
                 63E11251-8DFD-4573-89FE-353BA7846B72)
add_class_script(mouse.rgs vumoSwAddin vumoSwMouse vumoSwMouse
                 531E3291-4ECD-47C9-8A39-0987465194C6)
