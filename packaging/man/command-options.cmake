# Writes a help2man include file that gives every command of ravinta-cli its own subsection with
# the command's --help (its synopsis, what it does, and every option), so that the manual page
# describes each option exactly as the program does. Run at build time:
#   cmake -DCLI=<ravinta-cli> -DOUTPUT=<file> -P command-options.cmake
execute_process(COMMAND ${CLI} --help OUTPUT_VARIABLE help RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${CLI} --help failed")
endif()
# The commands are the words after "ravinta-cli " at the start of the help's command paragraphs.
string(REGEX MATCHALL "\n  ravinta-cli [a-z]+ " starts "${help}")
set(commands)
foreach(start ${starts})
  string(REGEX REPLACE "\n  ravinta-cli ([a-z]+) " "\\1" command "${start}")
  list(APPEND commands ${command})
endforeach()
list(REMOVE_DUPLICATES commands)

set(out "[COMMANDS IN DETAIL]\n")
foreach(command ${commands})
  execute_process(COMMAND ${CLI} ${command} --help OUTPUT_VARIABLE text RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${CLI} ${command} --help failed")
  endif()
  # roff: a backslash is written \e, and a line may not start with a dot or an apostrophe.
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(APPEND out ".SS ${command}\n.nf\n${text}\n.fi\n")
endforeach()
file(WRITE ${OUTPUT} "${out}")
