<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>AccessibilityParts</name>
    <message>
        <source>Карта синапсов</source>
        <translation>Synapse Map</translation>
    </message>
    <message>
        <source>Enter или двойной щелчок показывает веса, строка на нейрон; стрелки вверх и вниз переходят по строкам</source>
        <translation>Enter or a double click shows the weights, one line per neuron; the up and down arrows move between lines</translation>
    </message>
    <message>
        <source>Вес синапса</source>
        <translation>Synapse weight</translation>
    </message>
    <message>
        <source>Строка синапса</source>
        <translation>Synapse row</translation>
    </message>
    <message>
        <source>Номер нейрона, от 1 до 1000</source>
        <translation>Neuron number, from 1 to 1000</translation>
    </message>
    <message>
        <source>Столбец синапса</source>
        <translation>Synapse column</translation>
    </message>
    <message>
        <source>Номер аксона, от 1 до 1000</source>
        <translation>Axon number, from 1 to 1000</translation>
    </message>
    <message>
        <source>дробная часть через «%1»</source>
        <translation>fractional part after “%1”</translation>
    </message>
    <message>
        <source>Число</source>
        <translation>Number</translation>
    </message>
</context>
<context>
    <name>ClassCaptions</name>
    <message>
        <source>класс %1</source>
        <translation>class %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Язык программы: ru (русский) или en (английский); без него — язык системы.</source>
        <translation>The program&apos;s language: ru (Russian) or en (English); without it, the system&apos;s language.</translation>
    </message>
    <message>
        <source>файл</source>
        <translation>file</translation>
    </message>
    <message>
        <source>Файл перцептрона (*.prc), открываемый при запуске.</source>
        <translation>Perceptron file (*.prc) to open at start.</translation>
    </message>
    <message>
        <source>[файл.prc]</source>
        <translation>[file.prc]</translation>
    </message>
</context>
<context>
    <name>CompetenceChart</name>
    <message>
        <source>Диаграмма Компетентности</source>
        <translation>Competence Chart</translation>
    </message>
    <message>
        <source>Нейрон</source>
        <translation>Neuron</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Разность</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Диаграмма пуста.</source>
        <translation>The chart is empty.</translation>
    </message>
    <message>
        <source>Нейронов: %1, наибольшая разность выхода и результата %2 у нейрона %3.</source>
        <translation>Neurons: %1, the largest difference of output and result is %2, at neuron %3.</translation>
    </message>
</context>
<context>
    <name>ConfusionView</name>
    <message>
        <source>Матрица ошибок</source>
        <translation>Confusion matrix</translation>
    </message>
    <message>
        <source>Строки — верные классы, столбцы — предсказанные, затем точность и полнота класса</source>
        <translation>Rows are the true classes, columns the predicted ones, then the precision and recall of each class</translation>
    </message>
    <message>
        <source>Точность</source>
        <translation>Precision</translation>
    </message>
    <message>
        <source>Полнота</source>
        <translation>Recall</translation>
    </message>
</context>
<context>
    <name>DecisionPlane</name>
    <message>
        <source>Плоскость решения</source>
        <translation>Decision Plane</translation>
    </message>
    <message>
        <source>Вход 1</source>
        <translation>Input 1</translation>
    </message>
    <message>
        <source>Вход 2</source>
        <translation>Input 2</translation>
    </message>
    <message>
        <source>Нейрон %1</source>
        <translation>Neuron %1</translation>
    </message>
    <message>
        <source>Нейрон %1 (класс %2)</source>
        <translation>Neuron %1 (class %2)</translation>
    </message>
    <message>
        <source>неверный ответ</source>
        <translation>wrong answer</translation>
    </message>
    <message>
        <source>… всего нейронов: %1</source>
        <translation>… %1 neurons in all</translation>
    </message>
    <message>
        <source>Выход нейрона %1:</source>
        <translation>Output of neuron %1:</translation>
    </message>
    <message>
        <source>Вход 1: %1, вход 2: %2</source>
        <translation>Input 1: %1, input 2: %2</translation>
    </message>
    <message>
        <source>Побеждает нейрон %1</source>
        <translation>Neuron %1 wins</translation>
    </message>
    <message>
        <source>Выход нейрона %1: %2</source>
        <translation>Output of neuron %1: %2</translation>
    </message>
    <message>
        <source>Ответа нет: сумма вне диапазона чисел</source>
        <translation>No answer: the sum is out of the range of numbers</translation>
    </message>
    <message>
        <source>Пример %1 из %2: вход 1 — %3, вход 2 — %4</source>
        <translation>Example %1 of %2: input 1 is %3, input 2 is %4</translation>
    </message>
    <message>
        <source>; класс %1, ответ перцептрона — %2</source>
        <translation>; class %1, the perceptron answers %2</translation>
    </message>
    <message>
        <source>; класс %1, ответа нет</source>
        <translation>; class %1, no answer</translation>
    </message>
    <message>
        <source>, неверно</source>
        <translation>, wrong</translation>
    </message>
    <message>
        <source>Цвет точки — победивший нейрон из %1</source>
        <translation>A point is coloured by the winning neuron of %1</translation>
    </message>
    <message>
        <source>Цвет точки — выход нейрона %1 из %2</source>
        <translation>A point is coloured by the output of neuron %1 of %2</translation>
    </message>
    <message>
        <source>Весов пока нет</source>
        <translation>No weights yet</translation>
    </message>
    <message>
        <source>; примеров: %1, неверных ответов: %2</source>
        <translation>; examples: %1, wrong answers: %2</translation>
    </message>
    <message>
        <source>; примеров: %1</source>
        <translation>; examples: %1</translation>
    </message>
    <message>
        <source>. Стрелки переходят от примера к примеру.</source>
        <translation>. The arrow keys go from example to example.</translation>
    </message>
</context>
<context>
    <name>DialogParts</name>
    <message>
        <source>Значок программы</source>
        <translation>Program icon</translation>
    </message>
</context>
<context>
    <name>EpochCurves</name>
    <message>
        <source>эпоха %1</source>
        <translation>epoch %1</translation>
    </message>
    <message>
        <source>Кривые обучения по эпохам</source>
        <translation>Training curves by epoch</translation>
    </message>
    <message>
        <source>Эпоха %1 из %2. Ошибка обучающей части %3</source>
        <translation>Epoch %1 of %2. Error of the training part %3</translation>
    </message>
    <message>
        <source>, тестовой %1</source>
        <translation>, of the test part %1</translation>
    </message>
    <message>
        <source>. Доля верных ответов обучающей части %1</source>
        <translation>. Correct answers of the training part %1</translation>
    </message>
    <message>
        <source>Среднеквадратичная ошибка</source>
        <translation>Mean squared error</translation>
    </message>
    <message>
        <source>Доля верных ответов, %</source>
        <translation>Correct answers, %</translation>
    </message>
    <message>
        <source>обучающая часть</source>
        <translation>training part</translation>
    </message>
    <message>
        <source>тестовая часть</source>
        <translation>test part</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>← Назад</source>
        <translation>← Back</translation>
    </message>
    <message>
        <source>Вперёд →</source>
        <translation>Forward →</translation>
    </message>
    <message>
        <source>&amp;Найти:</source>
        <translation>&amp;Find:</translation>
    </message>
    <message>
        <source>&amp;Ранее</source>
        <translation>&amp;Previous</translation>
    </message>
    <message>
        <source>&amp;Далее</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>Руководство пользователя: содержание, поиск, назад и вперёд</source>
        <translation>The user&apos;s manual: contents, search, back and forward</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>К прежнему месту руководства</source>
        <translation>To the previous place in the manual</translation>
    </message>
    <message>
        <source>Вперёд</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Поиск в руководстве</source>
        <translation>Search the manual</translation>
    </message>
    <message>
        <source>Enter или F3 — следующее место, Shift+Enter или Shift+F3 — прежнее</source>
        <translation>Enter or F3: the next place; Shift+Enter or Shift+F3: the previous one</translation>
    </message>
    <message>
        <source>Найти ранее</source>
        <translation>Find previous</translation>
    </message>
    <message>
        <source>Найти далее</source>
        <translation>Find next</translation>
    </message>
    <message>
        <source>Итог поиска</source>
        <translation>Search result</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Разделы руководства; Enter открывает раздел</source>
        <translation>Sections of the manual; Enter opens a section</translation>
    </message>
    <message>
        <source>Текст руководства</source>
        <translation>Text of the manual</translation>
    </message>
</context>
<context>
    <name>InputGridEditor</name>
    <message>
        <source>Стрелки — по клеткам, пробел — закрасить или стереть, цифры 0…9 — уровень. Строка %1, столбец %2: %3</source>
        <translation>Arrows move between cells, Space paints or erases, digits 0…9 set the level. Row %1, column %2: %3</translation>
    </message>
</context>
<context>
    <name>NeuronPictures</name>
    <message>
        <source>Веса нейронов</source>
        <translation>Neuron Weights</translation>
    </message>
    <message>
        <source>Нейрон %1</source>
        <translation>Neuron %1</translation>
    </message>
    <message>
        <source>Нейрон %1: %2</source>
        <translation>Neuron %1: %2</translation>
    </message>
    <message>
        <source>Нейрон %1 из %2</source>
        <translation>Neuron %1 of %2</translation>
    </message>
    <message>
        <source>Нейрон %1 из %2: %3</source>
        <translation>Neuron %1 of %2: %3</translation>
    </message>
    <message>
        <source>, увеличен</source>
        <translation>, enlarged</translation>
    </message>
    <message>
        <source>Нейронов: %1, картинки весов на сетке %2 × %3.</source>
        <translation>Neurons: %1, weight pictures on a grid of %2 × %3.</translation>
    </message>
    <message>
        <source>Нейронов: %1, картинки весов на сетке %2 × %3 и вес входа смещения рядом.</source>
        <translation>Neurons: %1, weight pictures on a grid of %2 × %3 with the bias input&apos;s weight beside them.</translation>
    </message>
    <message>
        <source> Увеличен нейрон %1.</source>
        <translation> Neuron %1 is enlarged.</translation>
    </message>
    <message>
        <source> Стрелки выбирают нейрон, Enter увеличивает его картинку, Escape возвращает.</source>
        <translation> The arrow keys choose a neuron, Enter enlarges its picture, Escape goes back.</translation>
    </message>
    <message>
        <source>Нейронов нет</source>
        <translation>No neurons</translation>
    </message>
    <message>
        <source>Аксонов нет</source>
        <translation>No axons</translation>
    </message>
    <message>
        <source>Сетка не подходит к числу аксонов</source>
        <translation>The grid does not fit the number of axons</translation>
    </message>
</context>
<context>
    <name>PictureSizeChoice</name>
    <message>
        <source> пикс.</source>
        <translation> px</translation>
    </message>
    <message>
        <source>как на экране</source>
        <translation>as on screen</translation>
    </message>
    <message>
        <source>вдвое крупнее (×2)</source>
        <translation>twice as large (×2)</translation>
    </message>
    <message>
        <source>вчетверо крупнее (×4)</source>
        <translation>four times as large (×4)</translation>
    </message>
    <message>
        <source>свой размер</source>
        <translation>custom size</translation>
    </message>
    <message>
        <source>Размер рисунка</source>
        <translation>Picture size</translation>
    </message>
    <message>
        <source>Ширина рисунка</source>
        <translation>Picture width</translation>
    </message>
    <message>
        <source>Высота рисунка</source>
        <translation>Picture height</translation>
    </message>
    <message>
        <source>&amp;Размер рисунка:</source>
        <translation>Picture &amp;size:</translation>
    </message>
</context>
<context>
    <name>SFunctionCaptions</name>
    <message>
        <source>Аналитическая</source>
        <translation>Analytic</translation>
    </message>
    <message>
        <source>Хевисайда</source>
        <translation>Heaviside</translation>
    </message>
    <message>
        <source>Гистерезис</source>
        <translation>Hysteresis</translation>
    </message>
    <message>
        <source>Гипер. Тангенс</source>
        <translation>Hyper. Tangent</translation>
    </message>
    <message>
        <source>Гипербол. Тангенс</source>
        <translation>Hyperbolic Tangent</translation>
    </message>
    <message>
        <source>Сигмоид</source>
        <translation>Sigmoid</translation>
    </message>
</context>
<context>
    <name>SetTrainingDialog</name>
    <message>
        <source>Эпоха %1 из %2</source>
        <translation>Epoch %1 of %2</translation>
    </message>
    <message>
        <source>: обучающая часть %1</source>
        <translation>: training part %1</translation>
    </message>
    <message>
        <source>, тестовая %1</source>
        <translation>, test part %1</translation>
    </message>
    <message>
        <source>: ошибка %1</source>
        <translation>: error %1</translation>
    </message>
    <message>
        <source>Обучение на наборе примеров</source>
        <translation>Training on a Set of Examples</translation>
    </message>
    <message>
        <source>Набор примеров (CSV, можно .gz)</source>
        <translation>Example set (CSV, .gz allowed)</translation>
    </message>
    <message>
        <source>Файл набора</source>
        <translation>Set file</translation>
    </message>
    <message>
        <source>CSV: разделитель — запятая, точка с запятой или табуляция; можно сжатый gzip (.gz). Сначала входы, затем номер класса или цели</source>
        <translation>CSV: separated by commas, semicolons or tabs; may be compressed by gzip (.gz). The inputs first, then the class number or the targets</translation>
    </message>
    <message>
        <source>О&amp;бзор…</source>
        <translation>&amp;Browse…</translation>
    </message>
    <message>
        <source>Выбрать файл набора</source>
        <translation>Choose the set file</translation>
    </message>
    <message>
        <source>&amp;Список недавних</source>
        <translation>&amp;Recent Files</translation>
    </message>
    <message>
        <source>Недавние файлы наборов</source>
        <translation>Recent set files</translation>
    </message>
    <message>
        <source>Файлы наборов, на которых шло обучение, последний первым</source>
        <translation>The set files trained on, the latest first</translation>
    </message>
    <message>
        <source>Отдельный тестовый файл</source>
        <translation>Separate test file</translation>
    </message>
    <message>
        <source>Необязательно; столбцы как в наборе. Без него тестовая доля берётся из набора</source>
        <translation>Optional; its columns as in the set. Without it, the test share is taken from the set</translation>
    </message>
    <message>
        <source>не нужен: тестовая доля берётся из набора</source>
        <translation>not needed: the test share is taken from the set</translation>
    </message>
    <message>
        <source>Обзо&amp;р…</source>
        <translation>Bro&amp;wse…</translation>
    </message>
    <message>
        <source>Выбрать тестовый файл</source>
        <translation>Choose the test file</translation>
    </message>
    <message>
        <source>Столбцов целей</source>
        <translation>Target columns</translation>
    </message>
    <message>
        <source>0 — в последнем столбце номер класса, целое от 0; иначе — сколько последних столбцов занимают цели</source>
        <translation>0: the last column holds the class number, a whole number from 0; otherwise, how many last columns hold the targets</translation>
    </message>
    <message>
        <source>класс (номер или имя) в последнем столбце</source>
        <translation>class (number or name) in the last column</translation>
    </message>
    <message>
        <source>последние </source>
        <translation>last </translation>
    </message>
    <message>
        <source> столбцов</source>
        <translation> columns</translation>
    </message>
    <message>
        <source>&amp;Файл:</source>
        <translation>&amp;File:</translation>
    </message>
    <message>
        <source>&amp;Тестовый файл:</source>
        <translation>&amp;Test file:</translation>
    </message>
    <message>
        <source>&amp;Цели:</source>
        <translation>Tar&amp;gets:</translation>
    </message>
    <message>
        <source>Обучение</source>
        <translation>Training</translation>
    </message>
    <message>
        <source>Эпох</source>
        <translation>Epochs</translation>
    </message>
    <message>
        <source>Проходов по обучающим примерам, от 1 до 100000</source>
        <translation>Passes over the training examples, from 1 to 100000</translation>
    </message>
    <message>
        <source>Тестовая доля, %</source>
        <translation>Test share, %</translation>
    </message>
    <message>
        <source>Процент примеров для проверки, от 0 до 90, от каждого класса поровну; с отдельным тестовым файлом не действует</source>
        <translation>The percentage of examples kept for testing, from 0 to 90, alike from each class; no effect with a separate test file</translation>
    </message>
    <message>
        <source>Зерно перемешивания</source>
        <translation>Shuffle seed</translation>
    </message>
    <message>
        <source>Целое от 0 до 2147483647; одно и то же зерно даёт те же веса</source>
        <translation>A whole number from 0 to 2147483647; the same seed gives the same weights</translation>
    </message>
    <message>
        <source>Потоков</source>
        <translation>Threads</translation>
    </message>
    <message>
        <source>0 — по числу ядер, сколько займут нейроны; от числа потоков веса не зависят</source>
        <translation>0: one for each core, as many as the neurons can use; the weights do not depend on the number of threads</translation>
    </message>
    <message>
        <source>сколько нужно</source>
        <translation>as many as needed</translation>
    </message>
    <message>
        <source>&amp;вход смещения</source>
        <translation>bias in&amp;put</translation>
    </message>
    <message>
        <source>Вход смещения</source>
        <translation>Bias input</translation>
    </message>
    <message>
        <source>Постоянный вход 1 последним аксоном</source>
        <translation>A constant input of 1 as the last axon</translation>
    </message>
    <message>
        <source>&amp;нормировать входы</source>
        <translation>&amp;normalise inputs</translation>
    </message>
    <message>
        <source>Нормировать входы</source>
        <translation>Normalise inputs</translation>
    </message>
    <message>
        <source>Каждый вход делится на наибольший модуль своего столбца; веса пересчитываются для исходных входов</source>
        <translation>Each input is divided by the largest magnitude in its column; the weights are converted back for the original inputs</translation>
    </message>
    <message>
        <source>&amp;остановить, когда все примеры в пределах точности</source>
        <translation>&amp;stop when all examples are within precision</translation>
    </message>
    <message>
        <source>Ранняя остановка</source>
        <translation>Early stop</translation>
    </message>
    <message>
        <source>про&amp;должить с весов перцептрона (без них — с нулей)</source>
        <translation>continue from the perceptron&apos;s weights (without them, from &amp;zeros)</translation>
    </message>
    <message>
        <source>Продолжить с весов перцептрона</source>
        <translation>Continue from the perceptron&apos;s weights</translation>
    </message>
    <message>
        <source>&amp;Эпох:</source>
        <translation>&amp;Epochs:</translation>
    </message>
    <message>
        <source>Тестовая до&amp;ля:</source>
        <translation>Test sh&amp;are:</translation>
    </message>
    <message>
        <source>З&amp;ерно:</source>
        <translation>See&amp;d:</translation>
    </message>
    <message>
        <source>&amp;Потоков:</source>
        <translation>T&amp;hreads:</translation>
    </message>
    <message>
        <source>Перцептрон примет размер набора: нейронов — по числу классов или целей, аксонов — по числу входов (и ещё один со входом смещения).</source>
        <translation>The perceptron takes the size of the set: as many neurons as classes or targets, as many axons as inputs (and one more with the bias input).</translation>
    </message>
    <message>
        <source>Об&amp;учить</source>
        <translation>Tra&amp;in</translation>
    </message>
    <message>
        <source>Начать обучение</source>
        <translation>Start the training</translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Закрыть или прервать обучение</source>
        <translation>Close, or stop the training</translation>
    </message>
    <message>
        <source>Ход обучения</source>
        <translation>Training Progress</translation>
    </message>
    <message>
        <source>&amp;Матрица ошибок</source>
        <translation>Confusion matri&amp;x</translation>
    </message>
    <message>
        <source>Итоги обучения текстом</source>
        <translation>Training results as text</translation>
    </message>
    <message>
        <source>Ошибка, доля верных ответов, матрица ошибок, точность и полнота классов; столбцы разделены табуляцией</source>
        <translation>Error, correct answers, confusion matrix, precision and recall of the classes; the columns are separated by tabs</translation>
    </message>
    <message>
        <source>&amp;Итоги:</source>
        <translation>Res&amp;ults:</translation>
    </message>
    <message>
        <source>&amp;Копировать итоги</source>
        <translation>Cop&amp;y Results</translation>
    </message>
    <message>
        <source>Копировать итоги и матрицу ошибок</source>
        <translation>Copy the results and the confusion matrix</translation>
    </message>
    <message>
        <source>От&amp;чёт…</source>
        <translation>Rep&amp;ort…</translation>
    </message>
    <message>
        <source>Сохранить отчёт об обучении</source>
        <translation>Save a report of the training</translation>
    </message>
    <message>
        <source>Один файл HTML: настройки, кривые, матрица ошибок, веса и итог</source>
        <translation>One HTML file: settings, curves, confusion matrix, weights and outcome</translation>
    </message>
    <message>
        <source>Страницы итогов</source>
        <translation>Result pages</translation>
    </message>
    <message>
        <source>Проверить пример</source>
        <translation>Try an Example</translation>
    </message>
    <message>
        <source>Страницы влево</source>
        <translation>Pages to the left</translation>
    </message>
    <message>
        <source>Страницы вправо</source>
        <translation>Pages to the right</translation>
    </message>
    <message>
        <source>Проверка примера</source>
        <translation>Trying an example</translation>
    </message>
    <message>
        <source>Номер примера в наборе</source>
        <translation>Number of the example in the set</translation>
    </message>
    <message>
        <source>Пример из файла набора, с 1; на сетке — его входы, справа — выходы</source>
        <translation>An example of the set file, from 1; its inputs on the grid, the outputs on the right</translation>
    </message>
    <message>
        <source>Распознанные неверно</source>
        <translation>Recognised wrongly</translation>
    </message>
    <message>
        <source>Примеры набора, которым обученный перцептрон дал не их класс</source>
        <translation>The examples of the set that the trained perceptron gave a class not their own</translation>
    </message>
    <message>
        <source>Список распознанных неверно</source>
        <translation>List of the examples recognised wrongly</translation>
    </message>
    <message>
        <source>Вход примера на сетке</source>
        <translation>The example&apos;s input on a grid</translation>
    </message>
    <message>
        <source>Выходы нейронов</source>
        <translation>Outputs of the neurons</translation>
    </message>
    <message>
        <source>Сначала обучите перцептрон на наборе.</source>
        <translation>Train the perceptron on a set first.</translation>
    </message>
    <message>
        <source>В &amp;главное окно</source>
        <translation>To &amp;Main Window</translation>
    </message>
    <message>
        <source>Копировать вход в главное окно</source>
        <translation>Copy the input to the main window</translation>
    </message>
    <message>
        <source>Вход (со входом смещения) — в список «Вход» главного окна; F9 там даст те же выходы</source>
        <translation>The input (with the bias input) goes to the main window&apos;s “Input” list; F9 there gives the same outputs</translation>
    </message>
    <message>
        <source>Пример №:</source>
        <translation>Example No.:</translation>
    </message>
    <message>
        <source>Неверные:</source>
        <translation>Wrong:</translation>
    </message>
    <message>
        <source>Рисуйте мышью или с клавиатуры: стрелки, пробел, цифры 0…9.</source>
        <translation>Draw with the mouse or the keyboard: arrows, Space, digits 0…9.</translation>
    </message>
    <message>
        <source>№ %1: ответ «%2», верно «%3»</source>
        <translation>No. %1: answer “%2”, correct “%3”</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>ответ: «%1»</source>
        <translation>answer: “%1”</translation>
    </message>
    <message>
        <source>выходы нейронов</source>
        <translation>outputs of the neurons</translation>
    </message>
    <message>
        <source>, верно: «%1»</source>
        <translation>, correct: “%1”</translation>
    </message>
    <message>
        <source>Набор примеров</source>
        <translation>Example Set</translation>
    </message>
    <message>
        <source>Наборы примеров (*.csv *.csv.gz *.txt *.gz);;Все файлы (*)</source>
        <translation>Example sets (*.csv *.csv.gz *.txt *.gz);;All files (*)</translation>
    </message>
    <message>
        <source>Примеров: %1, входов: %2, %3: %4. </source>
        <translation>Examples: %1, inputs: %2, %3: %4. </translation>
    </message>
    <message>
        <source>классов</source>
        <translation>classes</translation>
    </message>
    <message>
        <source>целей</source>
        <translation>targets</translation>
    </message>
    <message>
        <source>Отмен&amp;а</source>
        <translation>Cance&amp;l</translation>
    </message>
    <message>
        <source>Обучение…</source>
        <translation>Training…</translation>
    </message>
    <message>
        <source>Обучение не удалось.</source>
        <translation>The training failed.</translation>
    </message>
    <message>
        <source>Прервано. </source>
        <translation>Stopped. </translation>
    </message>
    <message>
        <source>&amp;Матрица ошибок на тестовой части</source>
        <translation>Confusion matri&amp;x of the test part</translation>
    </message>
    <message>
        <source>&amp;Матрица ошибок на обучающей части</source>
        <translation>Confusion matri&amp;x of the training part</translation>
    </message>
    <message>
        <source>не выбрана</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Отчёт об обучении</source>
        <translation>Training Report</translation>
    </message>
    <message>
        <source>Имя учащегося (можно оставить пустым):</source>
        <translation>Student&apos;s name (may be left empty):</translation>
    </message>
    <message>
        <source>Сохранить отчёт</source>
        <translation>Save Report</translation>
    </message>
    <message>
        <source>Отчёт HTML (*.html)</source>
        <translation>HTML report (*.html)</translation>
    </message>
    <message>
        <source>Отчёт.html</source>
        <translation>Report.html</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Карта синапсов</source>
        <translation>Synapse Map</translation>
    </message>
    <message>
        <source>Вес синапса                   Строка             Столбец</source>
        <translation>Synapse weight                Row                Column</translation>
    </message>
    <message>
        <source>S-функция</source>
        <translation>S-function</translation>
    </message>
    <message>
        <source>Зависимость</source>
        <translation>Dependence</translation>
    </message>
    <message>
        <source>Арифметическая</source>
        <translation>Arithmetic</translation>
    </message>
    <message>
        <source>Геометрическая</source>
        <translation>Geometric</translation>
    </message>
    <message>
        <source>Гармоническая</source>
        <translation>Harmonic</translation>
    </message>
    <message>
        <source>Квадратичная</source>
        <translation>Quadratic</translation>
    </message>
    <message>
        <source>Интерационная</source>
        <translation>Iterative</translation>
    </message>
    <message>
        <source>Запаздывание (Т)</source>
        <translation>Delay (T)</translation>
    </message>
    <message>
        <source>Наклон (альфа)</source>
        <translation>Slope (alpha)</translation>
    </message>
    <message>
        <source>Скорость обучения %</source>
        <translation>Learning rate %</translation>
    </message>
    <message>
        <source>Точность</source>
        <translation>Precision</translation>
    </message>
    <message>
        <source>Нелинейные синаптические связи</source>
        <translation>Nonlinear synaptic connections</translation>
    </message>
    <message>
        <source>Перцептрон : 0х0</source>
        <translation>Perceptron : 0x0</translation>
    </message>
    <message>
        <source>Вес выбранной ячейки, число</source>
        <translation>Weight of the chosen cell, a number</translation>
    </message>
    <message>
        <source>Запаздывание (T)</source>
        <translation>Delay (T)</translation>
    </message>
    <message>
        <source>Скорость обучения, %</source>
        <translation>Learning rate, %</translation>
    </message>
    <message>
        <source>Число в процентах</source>
        <translation>A number in per cent</translation>
    </message>
    <message>
        <source>Одно число на строку</source>
        <translation>One number per line</translation>
    </message>
    <message>
        <source>Вход</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Отклонения, %</source>
        <translation>Deviations, %</translation>
    </message>
    <message>
        <source>Одно число на строку: отклонение выхода от результата в процентах после «Сравнить»</source>
        <translation>One number per line: how far the output is from the result, in per cent, after “Compare”</translation>
    </message>
    <message>
        <source>Прибавить к весу</source>
        <translation>Add to weight</translation>
    </message>
    <message>
        <source>Прибавляет число из поля «Вес синапса» к весу выбранной ячейки</source>
        <translation>Adds the number in the field “Synapse weight” to the weight of the chosen cell</translation>
    </message>
    <message>
        <source>Записать вес</source>
        <translation>Set weight</translation>
    </message>
    <message>
        <source>Записывает число из поля «Вес синапса» в выбранную ячейку</source>
        <translation>Writes the number in the field “Synapse weight” into the chosen cell</translation>
    </message>
    <message>
        <source>Ход вычисления</source>
        <translation>Computation progress</translation>
    </message>
    <message>
        <source>Значок программы</source>
        <translation>Program icon</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg)</source>
        <translation>SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>Сохранить диаграмму</source>
        <translation>Save Chart</translation>
    </message>
    <message>
        <source>Диаграмма.png</source>
        <translation>Chart.png</translation>
    </message>
    <message>
        <source>Копировать диаграмму</source>
        <translation>Copy Chart</translation>
    </message>
    <message>
        <source>Веса CSV (*.csv)</source>
        <translation>CSV weights (*.csv)</translation>
    </message>
    <message>
        <source>Веса NumPy (*.npy)</source>
        <translation>NumPy weights (*.npy)</translation>
    </message>
    <message>
        <source>Скрипт Python (*.py)</source>
        <translation>Python script (*.py)</translation>
    </message>
    <message>
        <source>Экспорт весов</source>
        <translation>Export Weights</translation>
    </message>
    <message>
        <source>Экспорт в Python</source>
        <translation>Export to Python</translation>
    </message>
    <message>
        <source>Импорт весов</source>
        <translation>Import Weights</translation>
    </message>
    <message>
        <source>Веса (*.csv *.npy)</source>
        <translation>Weights (*.csv *.npy)</translation>
    </message>
    <message>
        <source>&amp;Перцептрон</source>
        <translation>&amp;Perceptron</translation>
    </message>
    <message>
        <source>&amp;Создать</source>
        <translation>&amp;Create</translation>
    </message>
    <message>
        <source>&amp;Открыть</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Со&amp;хранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Сохранить &amp;как</source>
        <translation>Save &amp;As</translation>
    </message>
    <message>
        <source>&amp;Экспорт весов…</source>
        <translation>&amp;Export Weights…</translation>
    </message>
    <message>
        <source>&amp;Импорт весов…</source>
        <translation>&amp;Import Weights…</translation>
    </message>
    <message>
        <source>Экспорт в &amp;Python…</source>
        <translation>Export to &amp;Python…</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Пр&amp;авка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Отменить</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Повторить</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Вычисления</source>
        <translation>&amp;Computation</translation>
    </message>
    <message>
        <source>&amp;Вычислить</source>
        <translation>&amp;Compute</translation>
    </message>
    <message>
        <source>&amp;Обучить</source>
        <translation>&amp;Train</translation>
    </message>
    <message>
        <source>Обучить на &amp;наборе…</source>
        <translation>Train on a &amp;Set…</translation>
    </message>
    <message>
        <source>&amp;Сравнить</source>
        <translation>C&amp;ompare</translation>
    </message>
    <message>
        <source>&amp;Буфер</source>
        <translation>&amp;Buffer</translation>
    </message>
    <message>
        <source>Загрузить &amp;в буфер</source>
        <translation>Load &amp;into Buffer</translation>
    </message>
    <message>
        <source>Загрузить &amp;из буфера</source>
        <translation>Load &amp;from Buffer</translation>
    </message>
    <message>
        <source>&amp;Обновить</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>&amp;Resvec</source>
        <translation>&amp;Resvec</translation>
    </message>
    <message>
        <source>&amp;Диаграмма</source>
        <translation>Ch&amp;art</translation>
    </message>
    <message>
        <source>&amp;Сохранить диаграмму…</source>
        <translation>&amp;Save Chart…</translation>
    </message>
    <message>
        <source>&amp;Копировать диаграмму</source>
        <translation>&amp;Copy Chart</translation>
    </message>
    <message>
        <source>Копировать диаграмму в &amp;размере…</source>
        <translation>Copy Chart at Si&amp;ze…</translation>
    </message>
    <message>
        <source>&amp;Исходный масштаб</source>
        <translation>&amp;Original Scale</translation>
    </message>
    <message>
        <source>&amp;Веса перцептрона…</source>
        <translation>Perceptron &amp;Weights…</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>не выбрана (как «Аналитическая»)</source>
        <translation>not chosen (as “Analytic”)</translation>
    </message>
    <message>
        <source>Из главного окна: S-функция %1, T = %2, альфа = %3, скорость обучения %4 %, точность %5%6.</source>
        <translation>From the main window: S-function %1, T = %2, alpha = %3, learning rate %4 %, precision %5%6.</translation>
    </message>
    <message>
        <source>, нелинейные синаптические связи</source>
        <translation>, nonlinear synaptic connections</translation>
    </message>
    <message>
        <source> При скорости 0 веса не изменятся: задайте её в главном окне.</source>
        <translation> At the rate 0 the weights do not change: set the rate in the main window.</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Создать</source>
        <translation>Create</translation>
    </message>
    <message>
        <source>Перцептрон</source>
        <translation>Perceptron</translation>
    </message>
    <message>
        <source>Синапсы</source>
        <translation>Synapses</translation>
    </message>
    <message>
        <source>Имя перцептрона</source>
        <translation>Perceptron name</translation>
    </message>
    <message>
        <source>Количество нейронов</source>
        <translation>Number of neurons</translation>
    </message>
    <message>
        <source>Количество аксонов</source>
        <translation>Number of axons</translation>
    </message>
    <message>
        <source>S-функция</source>
        <translation>S-function</translation>
    </message>
    <message>
        <source>Запаздывание (Т)</source>
        <translation>Delay (T)</translation>
    </message>
    <message>
        <source>Наклон (альфа)</source>
        <translation>Slope (alpha)</translation>
    </message>
    <message>
        <source>Скорость обучения %</source>
        <translation>Learning rate %</translation>
    </message>
    <message>
        <source>Точность</source>
        <translation>Precision</translation>
    </message>
    <message>
        <source>Заполнение</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>0-е заполнение</source>
        <translation>Fill with 0</translation>
    </message>
    <message>
        <source>1-е заполнение</source>
        <translation>Fill with 1</translation>
    </message>
    <message>
        <source>Случайное заполнение</source>
        <translation>Random fill</translation>
    </message>
    <message>
        <source>с границей</source>
        <translation>with bound</translation>
    </message>
    <message>
        <source>Ручное заполнение</source>
        <translation>Manual fill</translation>
    </message>
    <message>
        <source>Вес синапса                   Строка         Столбец</source>
        <translation>Synapse weight                Row            Column</translation>
    </message>
    <message>
        <source>Карта синапсов</source>
        <translation>Synapse Map</translation>
    </message>
    <message>
        <source>&amp;Имя перцептрона</source>
        <translation>Perceptron &amp;name</translation>
    </message>
    <message>
        <source>Количество &amp;нейронов</source>
        <translation>Number of ne&amp;urons</translation>
    </message>
    <message>
        <source>Количество &amp;аксонов</source>
        <translation>Number of a&amp;xons</translation>
    </message>
    <message>
        <source>&amp;Запаздывание (Т)</source>
        <translation>&amp;Delay (T)</translation>
    </message>
    <message>
        <source>Нак&amp;лон (альфа)</source>
        <translation>S&amp;lope (alpha)</translation>
    </message>
    <message>
        <source>&amp;Скорость обучения %</source>
        <translation>Learning &amp;rate %</translation>
    </message>
    <message>
        <source>&amp;Точность</source>
        <translation>&amp;Precision</translation>
    </message>
    <message>
        <source>с &amp;границей</source>
        <translation>with &amp;bound</translation>
    </message>
    <message>
        <source>S-&amp;функция</source>
        <translation>S-&amp;function</translation>
    </message>
    <message>
        <source>&amp;0-е заполнение</source>
        <translation>Fill with &amp;0</translation>
    </message>
    <message>
        <source>&amp;1-е заполнение</source>
        <translation>Fill with &amp;1</translation>
    </message>
    <message>
        <source>&amp;Случайное заполнение</source>
        <translation>&amp;Random fill</translation>
    </message>
    <message>
        <source>Ручное &amp;заполнение</source>
        <translation>&amp;Manual fill</translation>
    </message>
    <message>
        <source>Целое число от 0 до 1000</source>
        <translation>A whole number from 0 to 1000</translation>
    </message>
    <message>
        <source>Запаздывание (T)</source>
        <translation>Delay (T)</translation>
    </message>
    <message>
        <source>Скорость обучения, %</source>
        <translation>Learning rate, %</translation>
    </message>
    <message>
        <source>Число в процентах</source>
        <translation>A number in per cent</translation>
    </message>
    <message>
        <source>Граница случайных весов</source>
        <translation>Bound of the random weights</translation>
    </message>
    <message>
        <source>Целое число: веса от 0 до границы без единицы</source>
        <translation>A whole number: weights from 0 to the bound minus one</translation>
    </message>
    <message>
        <source>Вес выбранной ячейки, число; записывается при вводе</source>
        <translation>Weight of the chosen cell, a number; written as you type</translation>
    </message>
    <message>
        <source>Страницы</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Ctrl+Tab и Ctrl+Shift+Tab переключают страницы</source>
        <translation>Ctrl+Tab and Ctrl+Shift+Tab switch pages</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Запускает справку</source>
        <translation>Opens the help</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Тип вектора</source>
        <translation>Vector Type</translation>
    </message>
    <message>
        <source>Список главного окна, с которым работает буфер</source>
        <translation>The list of the main window that the buffer works with</translation>
    </message>
    <message>
        <source>Вход</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Отклонения, %</source>
        <translation>Deviations, %</translation>
    </message>
    <message>
        <source>%1: список «%2» главного окна</source>
        <translation>%1: the list “%2” of the main window</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Запускает справку</source>
        <translation>Opens the help</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Версия1.1</source>
        <translation>Version 1.1</translation>
    </message>
    <message>
        <source>Ormak-1: однослойный перцептрон</source>
        <translation>Ormak-1: a single-layer perceptron</translation>
    </message>
    <message>
        <source>Учебная программа</source>
        <translation>A program for learning</translation>
    </message>
    <message>
        <source>Авторы: команда проекта Ormak-1</source>
        <translation>Authors: the Ormak-1 project team</translation>
    </message>
    <message>
        <source>Вопросы и замечания: Справка (F1)</source>
        <translation>Questions and remarks: Help (F1)</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Закрывает окно «О программе»</source>
        <translation>Closes the window “About”</translation>
    </message>
</context>
<context>
    <name>TrainingProgress</name>
    <message>
        <source>Обученные нейроны</source>
        <translation>Trained neurons</translation>
    </message>
    <message>
        <source>Останавливает обучение</source>
        <translation>Stops the training</translation>
    </message>
    <message>
        <source>Нейрон, проход и ошибка обучения</source>
        <translation>Neuron, pass and training error</translation>
    </message>
</context>
<context>
    <name>WeightHeatMap</name>
    <message>
        <source>Тепловая карта весов</source>
        <translation>Weight heat map</translation>
    </message>
    <message>
        <source>Аксон</source>
        <translation>Axon</translation>
    </message>
    <message>
        <source>Нейрон</source>
        <translation>Neuron</translation>
    </message>
    <message>
        <source>Нейрон %1, аксон %2: %3</source>
        <translation>Neuron %1, axon %2: %3</translation>
    </message>
    <message>
        <source>Нейрон %1, аксон %2 (вход смещения): %3</source>
        <translation>Neuron %1, axon %2 (bias input): %3</translation>
    </message>
    <message>
        <source>Весов нет.</source>
        <translation>No weights.</translation>
    </message>
    <message>
        <source>Нейронов: %1, аксонов: %2. Шкала весов от %3 до %4.</source>
        <translation>Neurons: %1, axons: %2. Weight scale from %3 to %4.</translation>
    </message>
    <message>
        <source> Последний аксон — вход смещения.</source>
        <translation> The last axon is the bias input.</translation>
    </message>
</context>
<context>
    <name>WeightsWindow</name>
    <message>
        <source>99-й процентиль |w|</source>
        <translation>99th percentile of |w|</translation>
    </message>
    <message>
        <source>95-й процентиль |w|</source>
        <translation>95th percentile of |w|</translation>
    </message>
    <message>
        <source>90-й процентиль |w|</source>
        <translation>90th percentile of |w|</translation>
    </message>
    <message>
        <source>наибольший |w|</source>
        <translation>largest |w|</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg)</source>
        <translation>SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>Веса перцептрона</source>
        <translation>Perceptron Weights</translation>
    </message>
    <message>
        <source>&amp;Тепловая карта</source>
        <translation>&amp;Heat Map</translation>
    </message>
    <message>
        <source>&amp;Нейроны на сетке входов</source>
        <translation>&amp;Neurons on the Input Grid</translation>
    </message>
    <message>
        <source>&amp;Плоскость решения</source>
        <translation>&amp;Decision Plane</translation>
    </message>
    <message>
        <source>&amp;Сохранить рисунок…</source>
        <translation>Sa&amp;ve Picture…</translation>
    </message>
    <message>
        <source>&amp;Копировать рисунок</source>
        <translation>&amp;Copy Picture</translation>
    </message>
    <message>
        <source>&amp;Закрыть</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>Ш&amp;кала цветов до ±</source>
        <translation>Colour scale &amp;up to ±</translation>
    </message>
    <message>
        <source>последний аксон — в&amp;ход смещения</source>
        <translation>last axon is the &amp;bias input</translation>
    </message>
    <message>
        <source>св&amp;оя шкала у каждого нейрона</source>
        <translation>&amp;own scale for each neuron</translation>
    </message>
    <message>
        <source>Сетка входов: сто&amp;лбцов</source>
        <translation>Input grid: colu&amp;mns</translation>
    </message>
    <message>
        <source>с&amp;трок</source>
        <translation>&amp;rows</translation>
    </message>
    <message>
        <source>&amp;Цвет плоскости:</source>
        <translation>Plane colou&amp;r:</translation>
    </message>
    <message>
        <source>по победившему нейрону</source>
        <translation>by the winning neuron</translation>
    </message>
    <message>
        <source>по выходу нейрона %1</source>
        <translation>by the output of neuron %1</translation>
    </message>
    <message>
        <source>цвета каждого рисунка — до ±%1 его нейрона</source>
        <translation>each picture&apos;s colours up to ±%1 of its neuron</translation>
    </message>
    <message>
        <source>цвета всех рисунков — до ±%1 (%2)</source>
        <translation>all pictures&apos; colours up to ±%1 (%2)</translation>
    </message>
    <message numerus="yes">
        <source>Плоскость решения рисуется для двух входов (и входа смещения); у этого перцептрона %n аксонов.</source>
        <translation>
            <numerusform>The decision plane is drawn for two inputs (and the bias input); this perceptron has %n axon.</numerusform>
            <numerusform>The decision plane is drawn for two inputs (and the bias input); this perceptron has %n axons.</numerusform>
        </translation>
    </message>
    <message>
        <source>Сохранить рисунок</source>
        <translation>Save Picture</translation>
    </message>
    <message>
        <source>Рисунки весов</source>
        <translation>Weight pictures</translation>
    </message>
    <message>
        <source>Тепловая карта, нейроны на сетке входов, плоскость решения</source>
        <translation>Heat map, neurons on the input grid, decision plane</translation>
    </message>
    <message>
        <source>Шкала цветов</source>
        <translation>Colour scale</translation>
    </message>
    <message>
        <source>До какого |w| цвета набирают силу; вход смещения не в счёт</source>
        <translation>The |w| at which the colours reach their full strength; the bias input does not count</translation>
    </message>
    <message>
        <source>Столбцов сетки входов</source>
        <translation>Columns of the input grid</translation>
    </message>
    <message>
        <source>Строк сетки входов</source>
        <translation>Rows of the input grid</translation>
    </message>
    <message>
        <source>Последний аксон — вход смещения</source>
        <translation>Last axon is the bias input</translation>
    </message>
    <message>
        <source>Своя шкала у каждого нейрона</source>
        <translation>Own scale for each neuron</translation>
    </message>
    <message>
        <source>Каждый рисунок в цветах по весам своего нейрона</source>
        <translation>Each picture in colours by its own neuron&apos;s weights</translation>
    </message>
    <message>
        <source>Цвет плоскости</source>
        <translation>Plane colour</translation>
    </message>
    <message>
        <source>По победившему нейрону или по выходу одного нейрона</source>
        <translation>By the winning neuron or by the output of one neuron</translation>
    </message>
    <message>
        <source>Рисунок открытой страницы в файл PNG или SVG</source>
        <translation>The open page&apos;s picture to a PNG or SVG file</translation>
    </message>
    <message>
        <source>Копировать рисунок</source>
        <translation>Copy Picture</translation>
    </message>
    <message>
        <source>Рисунок открытой страницы в буфер обмена</source>
        <translation>The open page&apos;s picture to the clipboard</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
