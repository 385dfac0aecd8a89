# Runs TOOL's drive command on SCRIPT in FOLDER, which it empties first, in LANGUAGE.
set(language ${LANGUAGE})
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
execute_process(COMMAND ${TOOL} drive ${SCRIPT} --data data --lang ${language}
                WORKING_DIRECTORY ${FOLDER} COMMAND_ERROR_IS_FATAL ANY)
